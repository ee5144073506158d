// Run-time dialogs for the dialog viewer: a small text file lists the items (one a line) and
// the viewer builds the dialog, or a sheet of pages, from them.
//
//   caption|<dialog or sheet caption>
//   page|<tab caption>                      (a sheet: the items that follow go on this page)
//   <kind>|<label>|<help>|<flags>|<group caption>|<fields of the kind>
//
// Kinds and their fields:
//   text|...|<value>|<width>|<min length>|<max length>
//   multi|...|<value>|<width>|<lines>|<max line length>|<max lines>
//   int|...|<value>|<min>|<max>
//   date|...|<year>-<month>-<day>
//   currency|...|<amount or empty>
//   yesno|...|<value 0, 1, 2>|<first>|<second>|<third>
//   button|...
//   choice|...|<choice>,<choice>...|<value>|<width>
//   choiceindex|...|<choice>,<choice>...|<index>|<width>|<other text>,<other text>...|<other width>
//   link|...|<key>|<index name>
// Flags are names joined with "+" (OPTIONAL+NEW_COLUMN ...: the DYN_ names without DYN_) or a
// number. Empty lines and lines starting with "#" are skipped.
#pragma once

#include <string>
#include <vector>

class CDynDataDlgOrPageMixin;

struct RunTimeItemsFile {
    std::string caption;
    // The pages' tab captions and item lines; one unnamed page for a dialog.
    struct Page {
        std::string caption;
        std::vector<std::vector<std::string>> items;
    };
    std::vector<Page> pages;
    bool sheet = false;
};

// Reads the file; false with a message when a line cannot be read.
bool ReadRunTimeItems(const std::string& path, RunTimeItemsFile& file, std::string& error);
// Adds the page's items to the dialog or page.
bool AddRunTimeItems(const RunTimeItemsFile::Page& page, CDynDataDlgOrPageMixin& mixin, std::string& error);
