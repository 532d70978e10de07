#include "Log.h"

#include "LogFileSystem.h"
#include "LogLine.h"
#include "Timestamp.h"

namespace velkor
{

void logStartup (const std::string& message)
{
    appendLogLine (VELKOR_PATH_TEXT ("startup.log"), message);
}
void logStability (const std::string& message)
{
    appendLogLine (VELKOR_PATH_TEXT ("stability.log"), message);
}
void logShutdown (const std::string& message)
{
    appendLogLine (VELKOR_PATH_TEXT ("shutdown.log"), message);
}

PathString getLogFolder()
{
    return appDataFolder() + pathSeparator + VELKOR_PATH_TEXT ("Velkor");
}

void appendLogLine (const PathString& fileName, const std::string& message)
{
    const auto folder = getLogFolder();
    createLogFolder (folder);

    SharedAppendFile file (folder + pathSeparator + fileName);

    if (! file.isOpen())
        return;

    // The time is taken after the open, so a line's stamp is never earlier than its file's creation.
    file.writeLine (composeLogLine (makeTimestamp(), message));
}

} // namespace velkor
