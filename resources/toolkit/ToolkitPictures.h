// The toolkit's picture strip (bitmap 1351): one row of 16 x 15 cells for the normal pictures
// and a second row, made from the first, for the disabled ones. A picture is addressed by its
// cell number; image codes store it as number x 256.
//
// This is the one map of the strip: every number the program uses is named here with its
// meaning. Each entry gives its source: a freedesktop icon name, looked up in the installed
// icon themes at 16 x 16 (Tango first), or a "draw:" shape that the toolkit draws itself.
// Cells without an entry stay empty (all transparent). Later code adds its pictures here.
//
// TOOLKIT_PICTURE(number, name, source, meaning)
#pragma once

#define TOOLKIT_PICTURE_COUNT 123

#define TOOLKIT_PICTURE_TABLE(TOOLKIT_PICTURE)                                                                         \
    TOOLKIT_PICTURE(4, PIC_RUN, "actions/go-next", "Run a command (push buttons of run-time dialogs)")                 \
    TOOLKIT_PICTURE(12, PIC_FOLDER_CLOSED, "places/folder", "Closed folder (tree nodes)")                              \
    TOOLKIT_PICTURE(13, PIC_FOLDER_OPEN, "status/folder-open", "Open folder (tree nodes)")                             \
    TOOLKIT_PICTURE(25, PIC_CALENDAR, "apps/office-calendar", "Calendar (date buttons)")                               \
    TOOLKIT_PICTURE(26, PIC_COLOUR, "draw:colours", "Colour choice (colour buttons)")                                  \
    TOOLKIT_PICTURE(28, PIC_CALCULATOR, "apps/accessories-calculator", "Calculator (currency buttons)")                \
    TOOLKIT_PICTURE(31, PIC_POPUP_ARROW, "draw:arrow", "Opens a list or menu (lookup select buttons, popup menus)")    \
    TOOLKIT_PICTURE(65, PIC_JUSTIFY_LEFT, "actions/format-justify-left", "Left justified")                             \
    TOOLKIT_PICTURE(66, PIC_JUSTIFY_CENTRE, "actions/format-justify-center", "Centre justified")                       \
    TOOLKIT_PICTURE(67, PIC_JUSTIFY_RIGHT, "actions/format-justify-right", "Right justified")                          \
    TOOLKIT_PICTURE(68, PIC_POS_CENTRE, "draw:compass0", "Position: centre")                                           \
    TOOLKIT_PICTURE(69, PIC_POS_NORTH, "draw:compass1", "Position: north")                                             \
    TOOLKIT_PICTURE(70, PIC_POS_SOUTH, "draw:compass2", "Position: south")                                             \
    TOOLKIT_PICTURE(71, PIC_POS_EAST, "draw:compass3", "Position: east")                                               \
    TOOLKIT_PICTURE(72, PIC_POS_WEST, "draw:compass4", "Position: west")                                               \
    TOOLKIT_PICTURE(73, PIC_POS_NORTHEAST, "draw:compass5", "Position: north-east")                                    \
    TOOLKIT_PICTURE(74, PIC_POS_NORTHWEST, "draw:compass6", "Position: north-west")                                    \
    TOOLKIT_PICTURE(75, PIC_POS_SOUTHEAST, "draw:compass7", "Position: south-east")                                    \
    TOOLKIT_PICTURE(76, PIC_POS_SOUTHWEST, "draw:compass8", "Position: south-west")                                    \
    TOOLKIT_PICTURE(90, PIC_TILING_NONE, "draw:tiling0", "Picture not tiled (one in the middle)")                      \
    TOOLKIT_PICTURE(91, PIC_TILING_WHOLE, "draw:tiling1", "Picture tiled, whole tiles only")                           \
    TOOLKIT_PICTURE(92, PIC_TILING_ALL, "draw:tiling2", "Picture tiled, edge tiles cut")                               \
    TOOLKIT_PICTURE(106, PIC_ASK_FLAG, "draw:flag?", "Merge field: ask for a flag")                                    \
    TOOLKIT_PICTURE(107, PIC_ASK_TEXT, "draw:text?", "Merge field: ask for a text")                                    \
    TOOLKIT_PICTURE(108, PIC_ASK_DATE, "draw:date?", "Merge field: ask for a date")                                    \
    TOOLKIT_PICTURE(109, PIC_ASK_CURRENCY, "draw:money?", "Merge field: ask for an amount")                            \
    TOOLKIT_PICTURE(110, PIC_ASK_COUNT, "draw:count?", "Merge field: ask for a count")                                 \
    TOOLKIT_PICTURE(111, PIC_CUSTOM_TEXT, "draw:text*", "Merge field: custom text")                                    \
    TOOLKIT_PICTURE(112, PIC_FIELD_FLAG, "draw:flag", "Merge field: flag field")                                       \
    TOOLKIT_PICTURE(113, PIC_FIELD_TEXT, "draw:text", "Merge field: one-line text field")                              \
    TOOLKIT_PICTURE(114, PIC_FIELD_MULTILINE, "draw:lines", "Merge field: multi-line text field")                      \
    TOOLKIT_PICTURE(115, PIC_FIELD_DATE, "draw:date", "Merge field: date field")                                       \
    TOOLKIT_PICTURE(116, PIC_FIELD_CURRENCY, "draw:money", "Merge field: currency field")                              \
    TOOLKIT_PICTURE(117, PIC_FIELD_COUNT, "draw:count", "Merge field: count field")                                    \
    TOOLKIT_PICTURE(118, PIC_CUSTOM_FLAG, "draw:flag*", "Merge field: custom flag")

// The numbers as constants: PIC_FOLDER_CLOSED == 12 ...
#define TOOLKIT_PICTURE_ENUM_ENTRY(number, name, source, meaning) name = number,
enum EToolkitPicture : int { TOOLKIT_PICTURE_TABLE(TOOLKIT_PICTURE_ENUM_ENTRY) };
#undef TOOLKIT_PICTURE_ENUM_ENTRY
