/*
 * Carries out the button clicks by calling the scan or writing one log line, the click to the
 * startup log and the launch to the stability log.
 */
#include "PageActions.h"

#include "Log.h"
#include "QuickScan.h"

void onScanClicked()
{
    velkor::runQuickScan (velkor::defaultPluginFolders());
}

void onVideoSiteClicked()
{
    launchVideoSite ("https://www.youtube.com/");
}

void onUserClickClicked()
{
    velkor::logStartup ("Nguoi dung bam nut tren GUI (stub)");
}

void launchVideoSite (const std::string& address)
{
    velkor::logStability ("YouTube launch (stub): " + address);
}
