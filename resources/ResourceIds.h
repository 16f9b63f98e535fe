// Numbers shared by the resource script and the program: the icon, the
// About box's icon control and the command ids of the tray menu. The
// resource compiler reads this file too, so it holds plain #defines only.
#pragma once

#define IDI_PLAYER 102      // the tray icon, also shown in the About box
#define IDC_ABOUT_ICON 102  // the About box's icon control

#define IDM_PLAY 32901
#define IDM_PAUSE 101
#define IDM_STOP 32900
#define IDM_CLOSE 40001
#define IDM_ABOUT 303
#define IDM_EXIT 106
