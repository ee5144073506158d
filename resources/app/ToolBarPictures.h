// The pictures of the main frame's tool-bar buttons, by command: the one map of them. Both bars
// draw a command's button with the picture named here, from the installed freedesktop icon
// theme (Tango first, as the toolkit's picture strip): 16 x 16 on the small bar, 32 x 32 on the
// large one. A command without an entry, or one that no theme has, gets a plain button face.
// The record kinds' Go to buttons take the pictures their kinds name (SRecordKindGoto).
//
// TOOLBAR_PICTURE(command, icon name)
#pragma once

// Expands to one call of the macro passed as its argument for each command and icon name pair, so
// one list can fill an array, a switch or a lookup. Nothing separates the calls, so the passed
// macro must supply its own comma or semicolon: one defined as {id, name}, makes the first row
// {ID_FILE_NEW, "actions/document-new"},. The header includes no ids, so code that uses them must
// include their headers before the expansion. Two commands may share a picture, as
// ID_REGVIEW_INDEX_COLS and ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS do. Every row but the last needs
// its trailing backslash, and a // comment inside would swallow the rows after it.
#define TOOLBAR_PICTURE_TABLE(TOOLBAR_PICTURE)                                                                         \
    TOOLBAR_PICTURE(ID_FILE_NEW, "actions/document-new")                                                               \
    TOOLBAR_PICTURE(ID_FILE_OPEN, "actions/document-open")                                                             \
    TOOLBAR_PICTURE(ID_FILE_SAVE, "actions/document-save")                                                             \
    TOOLBAR_PICTURE(ID_FILE_SAVE_AS, "actions/document-save-as")                                                       \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_ADD_RECORD, "actions/list-add")                                                    \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_CLONE_RECORD, "actions/edit-copy")                                                 \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_UPDATE_RECORD, "actions/document-properties")                                      \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_UPDATE_NOTES, "apps/accessories-text-editor")                                      \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_UPDATE_USER_FIELDS, "actions/format-justify-fill")                                 \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_DELETE_RECORD, "actions/list-remove")                                              \
    TOOLBAR_PICTURE(ID_REGVIEW_EDIT_DELETE_MULTI, "actions/edit-delete")                                               \
    TOOLBAR_PICTURE(ID_REGVIEW_QUICK_FIND, "actions/edit-find")                                                        \
    TOOLBAR_PICTURE(ID_REGVIEW_POWER_FIND, "actions/system-search")                                                    \
    TOOLBAR_PICTURE(ID_REGVIEW_FIND_NEXT, "actions/go-jump")                                                           \
    TOOLBAR_PICTURE(ID_REGVIEW_QUICK_REPLACE, "actions/edit-find-replace")                                             \
    TOOLBAR_PICTURE(ID_REGVIEW_SEARCH, "places/folder-saved-search")                                                   \
    TOOLBAR_PICTURE(ID_REGVIEW_POWER_SEARCH, "places/application-x-gnome-saved-search")                                \
    TOOLBAR_PICTURE(ID_REGVIEW_TAG, "actions/bookmark-new")                                                            \
    TOOLBAR_PICTURE(ID_REGVIEW_TAG_CMD_ALL, "actions/edit-select-all")                                                 \
    TOOLBAR_PICTURE(ID_REGVIEW_UNTAG_ALL, "actions/edit-clear")                                                        \
    TOOLBAR_PICTURE(ID_REGVIEW_GOTO_TAG_FIRST, "actions/go-top")                                                       \
    TOOLBAR_PICTURE(ID_REGVIEW_GOTO_TAG_NEXT, "actions/go-down")                                                       \
    TOOLBAR_PICTURE(ID_REGVIEW_TOGGLE_LIST_TAG_PATTERN_MATCHING_ONLY, "actions/format-indent-more")                    \
    TOOLBAR_PICTURE(ID_REGVIEW_SEARCH_AND_TAG, "actions/stock_search-and-replace")                                     \
    TOOLBAR_PICTURE(ID_REGDOC_RECORD_BACK, "actions/go-previous")                                                      \
    TOOLBAR_PICTURE(ID_REGDOC_RECORD_FORWARD, "actions/go-next")                                                       \
    TOOLBAR_PICTURE(ID_REGVIEW_INDEX_COLS, "mimetypes/x-office-spreadsheet-template")                                  \
    TOOLBAR_PICTURE(ID_REGVIEW_INDEX_SELECT, "actions/filefind")                                                       \
    TOOLBAR_PICTURE(ID_REGVIEW_INDEX_SORT, "actions/format-indent-less")                                               \
    TOOLBAR_PICTURE(ID_REGVIEW_INDEX_WIZARD, "categories/preferences-system")                                          \
    TOOLBAR_PICTURE(ID_FORM_PRINT, "actions/document-print")                                                           \
    TOOLBAR_PICTURE(ID_REGVIEW_PRINT_REPORT, "actions/document-print-preview")                                         \
    TOOLBAR_PICTURE(ID_ENTVIEW_NEW_USER_FORM, "mimetypes/x-office-document-template")                                  \
    TOOLBAR_PICTURE(ID_ENTVIEW_ORGANIZE_USER_FORMS, "places/folder")                                                   \
    TOOLBAR_PICTURE(ID_FORM_PROPERTIES, "mimetypes/x-office-document")                                                 \
    TOOLBAR_PICTURE(ID_FORM_SAVE_AS, "mimetypes/image-x-generic")                                                      \
    TOOLBAR_PICTURE(ID_FORM_DESIGN_MODE, "categories/applications-graphics")                                           \
    TOOLBAR_PICTURE(ID_REGVIEW_EXPORT, "mimetypes/text-x-generic")                                                     \
    TOOLBAR_PICTURE(ID_REGDOC_DETECT_DATABASE_PROPERTIES, "devices/drive-harddisk")                                    \
    TOOLBAR_PICTURE(ID_REGVIEW_DETECT_DATABASE_REPAIR, "categories/applications-system")                               \
    TOOLBAR_PICTURE(ID_REGVIEW_DETECT_DATABASE_INCONSISTENCIES, "status/dialog-warning")                               \
    TOOLBAR_PICTURE(ID_REGVIEW_CONFIGURE_REPORT_LAYOUTS, "mimetypes/x-office-spreadsheet-template")                    \
    TOOLBAR_PICTURE(ID_REGDOC_CONFIGURE_TEXT_STYLES, "apps/preferences-desktop-font")                                  \
    TOOLBAR_PICTURE(ID_REGDOC_CONFIGURE_TITLE_HIGHLIGHTS, "apps/preferences-desktop-theme")                            \
    TOOLBAR_PICTURE(ID_PVDOC_CONFIGURE_GENETICS, "categories/applications-accessories")                                \
    TOOLBAR_PICTURE(ID_PVDOC_CONFIGURE_JAB_TYPES, "categories/applications-other")                                     \
    TOOLBAR_PICTURE(ID_PVDOC_CONFIGURE_INCOME_TYPES, "apps/accessories-calculator")                                    \
    TOOLBAR_PICTURE(ID_PVDOC_CONFIGURE_EXPENSE_TYPES, "categories/applications-office")                                \
    TOOLBAR_PICTURE(ID_PVDOC_CONFIGURE_VAT_CODES, "categories/preferences-desktop")                                    \
    TOOLBAR_PICTURE(ID_REGDOC_CONFIGURE_LABEL_SHEET_TYPES, "devices/printer")                                          \
    TOOLBAR_PICTURE(ID_CONFIGURE_MESSAGE_PROMPTS, "apps/internet-group-chat")                                          \
    TOOLBAR_PICTURE(ID_CONFIGURE_PREFERENCES, "categories/gtk-preferences")                                            \
    TOOLBAR_PICTURE(ID_CONFIGURE_TERMINOLOGY, "apps/preferences-desktop-locale")                                       \
    TOOLBAR_PICTURE(ID_CUSTOMISE_LARGE_TOOLBAR, "categories/preferences-desktop-peripherals")                          \
    TOOLBAR_PICTURE(ID_CUSTOMISE_SMALL_TOOLBAR, "categories/package_settings")                                         \
    TOOLBAR_PICTURE(ID_PVDOC_EMAIL_ADDRESSES, "apps/internet-mail")                                                    \
    TOOLBAR_PICTURE(ID_PVDOC_WEBSITES, "apps/internet-web-browser")                                                    \
    TOOLBAR_PICTURE(ID_SEND_EMAIL, "actions/mail-message-new")                                                         \
    TOOLBAR_PICTURE(ID_VISIT_WEBSITE, "categories/applications-internet")                                              \
    TOOLBAR_PICTURE(ID_HELP_FINDER, "apps/help-browser")                                                               \
    TOOLBAR_PICTURE(ID_HELP_WEBSITE, "places/network-server")                                                          \
    TOOLBAR_PICTURE(ID_APP_ABOUT, "apps/gnome-help")                                                                   \
    TOOLBAR_PICTURE(ID_APP_EXIT, "actions/system-log-out")
