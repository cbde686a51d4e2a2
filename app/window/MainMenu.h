#pragma once

class QMenu;
class QMenuBar;
class TfrmMain;

// Fills the main window's menu bar, File, Edit and Help, from their tables; each item calls its
// handler on the window. File > New from Example offers the example plans. Returns the File >
// Reopen submenu, which the recent plans list fills.
QMenu* BuildMainMenu(QMenuBar& menuBar, TfrmMain& window);
