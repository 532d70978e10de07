#pragma once

#include <string>

// What the three buttons of every page do, whatever their texts say: the first runs the quick scan,
// the second the (logged only) video-site launch, the third records the click.
void onScanClicked();
void onVideoSiteClicked();
void onUserClickClicked();

// Records the launch of a video-site address; opens nothing.
void launchVideoSite (const std::string& address);
