// The pictures that menus show for the record kinds' own commands, by command: the one map of
// them, from the installed freedesktop icon theme as the main bar's pictures
// (resources/app/ToolBarPictures.h). Each kind's tool-bar resource names which of its commands
// have one (appointment 101, vaccination 201, mating 202, show record 203, trial mating 204);
// searches look, tags mark.
//
// KIND_COMMAND_PICTURE(command, icon name)
#pragma once

#define KIND_COMMAND_PICTURE_TABLE(KIND_COMMAND_PICTURE)                                                               \
    /* Appointment/task: the same animal, the same contact. */                                                         \
    KIND_COMMAND_PICTURE(33106, "actions/edit-find")                                                                   \
    KIND_COMMAND_PICTURE(33107, "actions/filefind")                                                                    \
    KIND_COMMAND_PICTURE(33108, "actions/bookmark-new")                                                                \
    KIND_COMMAND_PICTURE(33109, "actions/stock_add-bookmark")                                                          \
    /* Vaccination record: the same animal, the same vet. */                                                           \
    KIND_COMMAND_PICTURE(35230, "actions/edit-find")                                                                   \
    KIND_COMMAND_PICTURE(35231, "actions/filefind")                                                                    \
    KIND_COMMAND_PICTURE(35232, "actions/bookmark-new")                                                                \
    KIND_COMMAND_PICTURE(35233, "actions/stock_add-bookmark")                                                          \
    /* Mating: its litter and the matings and trial matings that share a parent. */                                    \
    KIND_COMMAND_PICTURE(35235, "apps/system-users")                                                                   \
    KIND_COMMAND_PICTURE(35236, "actions/edit-find")                                                                   \
    KIND_COMMAND_PICTURE(35237, "actions/filefind")                                                                    \
    KIND_COMMAND_PICTURE(35238, "actions/system-search")                                                               \
    KIND_COMMAND_PICTURE(35239, "mimetypes/x-office-drawing")                                                          \
    KIND_COMMAND_PICTURE(35240, "mimetypes/x-office-drawing-template")                                                 \
    KIND_COMMAND_PICTURE(35241, "actions/contact-new")                                                                 \
    KIND_COMMAND_PICTURE(35242, "actions/bookmark-new")                                                                \
    KIND_COMMAND_PICTURE(35243, "actions/stock_add-bookmark")                                                          \
    KIND_COMMAND_PICTURE(35244, "actions/bookmarks_list_add")                                                          \
    KIND_COMMAND_PICTURE(35245, "actions/bookmark_add")                                                                \
    KIND_COMMAND_PICTURE(35246, "actions/stock_help-add-bookmark")                                                     \
    /* Show record: the same animal, judge, show or class; the data entry tool. */                                     \
    KIND_COMMAND_PICTURE(35249, "apps/system-users")                                                                   \
    KIND_COMMAND_PICTURE(35252, "apps/config-users")                                                                   \
    KIND_COMMAND_PICTURE(35250, "apps/system-config-users")                                                            \
    KIND_COMMAND_PICTURE(35253, "mimetypes/x-office-presentation")                                                     \
    KIND_COMMAND_PICTURE(35254, "mimetypes/x-office-presentation-template")                                            \
    KIND_COMMAND_PICTURE(35255, "actions/bookmark-new")                                                                \
    KIND_COMMAND_PICTURE(35258, "actions/stock_add-bookmark")                                                          \
    KIND_COMMAND_PICTURE(35256, "actions/bookmarks_list_add")                                                          \
    KIND_COMMAND_PICTURE(35259, "actions/bookmark_add")                                                                \
    KIND_COMMAND_PICTURE(35260, "actions/stock_help-add-bookmark")                                                     \
    KIND_COMMAND_PICTURE(35302, "apps/kedit")                                                                          \
    /* Trial mating: a mating of the same pair, then the matings and trial matings alike. */                           \
    KIND_COMMAND_PICTURE(35303, "emblems/emblem-favorite")                                                             \
    KIND_COMMAND_PICTURE(35304, "actions/system-search")                                                               \
    KIND_COMMAND_PICTURE(35305, "actions/edit-find")                                                                   \
    KIND_COMMAND_PICTURE(35306, "actions/filefind")                                                                    \
    KIND_COMMAND_PICTURE(35307, "mimetypes/x-office-drawing")                                                          \
    KIND_COMMAND_PICTURE(35308, "mimetypes/x-office-drawing-template")                                                 \
    KIND_COMMAND_PICTURE(35309, "actions/bookmarks_list_add")                                                          \
    KIND_COMMAND_PICTURE(35310, "actions/bookmark-new")                                                                \
    KIND_COMMAND_PICTURE(35311, "actions/stock_add-bookmark")                                                          \
    KIND_COMMAND_PICTURE(35312, "actions/bookmark_add")                                                                \
    KIND_COMMAND_PICTURE(35313, "actions/stock_help-add-bookmark")
