// Each tools/<name>/ folder builds one program and no library, so the save
// tool's sources (all but its main.cpp) are compiled into this suite here.
#include "tools/save/DataFolderCheck.cpp"
#include "tools/save/DateTimeText.cpp"
#include "tools/save/JsonLayout.cpp"
#include "tools/save/SaveFileCodec.cpp"
#include "tools/save/SaveJson.cpp"
#include "tools/save/SaveTool.cpp"
#include "tools/save/SettingsFileCheck.cpp"
