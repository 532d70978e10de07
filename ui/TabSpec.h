#pragma once

#include <array>

// One tab page: its name, the texts of its three buttons, and its one-line description (UTF-8).
struct TabSpec
{
    const char* name;
    const char* firstButton;
    const char* secondButton;
    const char* thirdButton;
    const char* description;
};

// The pages in the order they are shown, left to right. Non-ASCII characters are escaped, so the
// em dash survives any source encoding.
inline constexpr std::array<TabSpec, 5> tabSpecs { {
    { "Soundboard", "Cuoi 1", "Hieu ung: Vo Tay", "WIN-PK", "tiengcuoi.json \xe2\x80\x94 C.1/Leu Leu/TroiOi (stub)" },
    { "Mixer", "Khoa soundcard", "Mo audio an toan", "Luu mixer-f3.xml",
      "ASIO Link Pro / WASAPI sr=44100 buf=441 (stub)" },
    { "VST", "Quet nhanh VST", "Quet lai toan bo", "Probe VST32 qua Bridge",
      "ISOLATED SCAN + VST3 adaptive lanes + vst32-compat (stub)" },
    { "YouTube", "Mo YouTube", "Ghi youtube-cmd", "YoutubeExtensions/adblock",
      "youtube-*.txt IPC + Velkor-YouTube.exe (stub)" },
    { "Log", "Ghi startup.log", "Ghi stability.log", "Mo %APPDATA%\\Velkor", "Splash tat / Dong lenh [] (stub)" },
} };
