// thePlayerApp: the program's one PlayerApp. Its start-up is in
// Startup.cpp, and each other group of its members in the file that
// PlayerApp.h names.
#include "app/PlayerApp.h"

PlayerApp thePlayerApp;
