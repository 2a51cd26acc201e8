// Each tools/<name>/ folder builds one program and no library, so the bundle
// tool's sources (all but its main.cpp) are compiled into this suite here,
// with the desktop content server that the tests fetch through.
#include "platform/DesktopContentDownloadService.cpp"
#include "tools/bundle/BundleBuilder.cpp"
#include "tools/bundle/BundleFolderCheck.cpp"
#include "tools/bundle/BundleTool.cpp"
