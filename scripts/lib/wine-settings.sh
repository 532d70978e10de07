# Sourced, not run: how everything here runs Wine: quiet, and without the .NET and HTML runtimes that
# a new prefix would otherwise offer to download. The prefix (WINEPREFIX) is each caller's own.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
