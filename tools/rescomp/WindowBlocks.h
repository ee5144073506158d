// The window resources of the scripts: DIALOG/DIALOGEX, MENU/MENUEX, ACCELERATORS, TOOLBAR and
// BITMAP blocks.
// The reader keeps them as data (the dialog tool shows them straight from a script) and the
// writer turns them into the tables of platform/window/ResourceData.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

struct DialogItem {
    std::string className;
    std::string text;
    uint32_t id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
};

struct DialogBlock {
    uint32_t id = 0;
    std::string name;  // the id as written
    std::string caption;
    std::string fontFace;
    int pointSize = 8;
    int weight = 0;
    int italic = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    std::vector<DialogItem> items;
};

struct MenuItemDef {
    int depth = 0;
    uint32_t flags = 0;
    uint32_t id = 0;
    std::string text;
};

struct MenuBlock {
    uint32_t id = 0;
    std::vector<MenuItemDef> items;
};

struct AccelEntry {
    int fVirt = 0;
    int key = 0;
    uint32_t cmd = 0;
};

struct AccelBlock {
    uint32_t id = 0;
    std::vector<AccelEntry> entries;
};

// A tool-bar layout: picture size and the buttons' command ids (0 for a separator).
struct ToolBarBlock {
    uint32_t id = 0;
    int width = 0, height = 0;
    std::vector<uint32_t> buttons;
};

// A picture file embedded as it is (BMP or PNG).
struct BitmapBlock {
    uint32_t id = 0;
    std::string file;
    std::string bytes;
};

struct WindowResources {
    std::vector<DialogBlock> dialogs;
    std::vector<MenuBlock> menus;
    std::vector<AccelBlock> accelerators;
    std::vector<ToolBarBlock> toolBars;
    std::vector<BitmapBlock> bitmaps;
};

class Lexer;
struct Output;
struct Token;

void ParseDialog(Lexer& lx, Output& out, const Token* id);
void ParseMenu(Lexer& lx, Output& out, const Token* id);
void ParseAccelerators(Lexer& lx, Output& out, const Token* id);
void ParseToolBar(Lexer& lx, Output& out, const Token* id);
void ParseBitmap(Lexer& lx, Output& out, const Token* id);
// Adds the C++ tables and their registrations for the window resources read so far.
void WriteWindowResources(Output& out);

}  // namespace rescomp
