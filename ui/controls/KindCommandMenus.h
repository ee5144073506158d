// The record kinds' command menus: the texts of their commands and the pictures menus show for
// them, from the icon theme by the one table resources/registers/KindCommandPictures.h.
#pragma once

#include "ui/controls/MyMenu.h"

#include <memory>
#include <vector>

// The 16 x 16 icon-theme pictures of the commands that findIcon names one for (the others are
// left out, as is a picture the theme lacks), blended onto the menu's colour, with their command
// ids in the same order. FALSE when none has one.
BOOL MakeThemeMenuPictures(const std::vector<UINT>& commands, const char* (*findIcon)(UINT), CUIntArray& ids,
                           std::unique_ptr<CImageList>& list);
// The command ids of tool-bar resource nIDToolBar, each with the 16 x 16 icon-theme picture the
// table names for it (commands without one are left out), on the menu's colour. FALSE when
// none has one.
BOOL ReadThemeToolBarPictures(UINT nIDToolBar, CUIntArray& ids, std::unique_ptr<CImageList>& list);
// A record kind's command menu: its pictures come through the reader (which reads the tool bar
// of the same id), that tool bar is registered and the menu's texts loaded. FALSE when the menu
// resource is missing.
BOOL RegisterKindCommandMenu(UINT nIDMenu, MenuImageSourceReader reader);
