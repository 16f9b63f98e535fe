// AppSeams: every call of the player's that tests stand in for, in one
// table of function pointers (with the tray retry's pace) that the code
// reads at each use: the filter graph's factory, the fallback engine, the
// shell's "open", COM's start-up, the tray's notify call and DPI queries,
// and the message filter. theAppSeams starts as DefaultAppSeams(); a test
// changes fields of it and puts the whole table back with ResetAppSeams().
#pragma once

#include <windows.h>
#include <shellapi.h>

struct IGraphBuilder;
struct MediaEngine;

// Makes a new, empty graph and hands over one reference to its builder.
using GraphFactory = HRESULT (*)(IGraphBuilder** graph);
// The shell's "open" of a file (ShellExecuteA).
using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
// COM's start-up on the player's thread (CoInitializeEx).
using ComInitializeFn = HRESULT(WINAPI*)(LPVOID, DWORD);

struct AppSeams {
  // Where DirectShow graphs come from (CoCreateInstance of CLSID_FilterGraph).
  GraphFactory createGraph;
  // The engine asked when DirectShow refuses a file (Media Foundation); null asks none.
  const MediaEngine* fallbackEngine;
  // The "execute" command's call.
  ShellExecuteFn shellExecute;
  // The first call of the start-up.
  ComInitializeFn comInitialize;
  // Shell_NotifyIconA: adds, modifies and deletes the tray icon.
  BOOL(WINAPI* trayNotify)(DWORD action, NOTIFYICONDATAA* record);
  // GetSystemMetricsForDpi and GetDpiForWindow, Windows 10 1607 on: null before.
  int(WINAPI* metricsForDpi)(int metric, UINT dpi);
  UINT(WINAPI* dpiForWindow)(HWND window);
  // A refused icon is offered again this often, this many times: a log-on
  // start can come a minute or two before the shell takes icons.
  UINT trayRetryEveryMs;
  int trayRetries;
  // ChangeWindowMessageFilterEx (Windows 7 on: for one window) and
  // ChangeWindowMessageFilter (Vista: for the process); null where missing.
  BOOL(WINAPI* filterForWindow)(HWND window, UINT message, DWORD action, void* status);
  BOOL(WINAPI* filterForProcess)(UINT message, DWORD action);
};

// The calls of this Windows, the newer ones looked up at run time so that
// XP loads the exe, and the product's pace (an offer every 4 s for 3 min).
AppSeams DefaultAppSeams();

// The table in use: the one seams record of the program.
extern AppSeams theAppSeams;

// Puts every seam back to DefaultAppSeams().
void ResetAppSeams();
