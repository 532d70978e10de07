#pragma once

// Makes the character locale UTF-8 (LC_CTYPE only) where the windowing system needs it.
void useUtf8CharacterLocale();
