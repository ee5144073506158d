// The pictures that menus show for the record kinds' own commands, by command: the one map of
// them, from the installed freedesktop icon theme as the main bar's pictures
// (resources/app/ToolBarPictures.h). Each kind's tool-bar resource names which of its commands
// have one (IDR_APPT_COMMANDS, IDR_JABREC_COMMANDS, IDR_MATING_COMMANDS, IDR_SHOWING_COMMANDS,
// IDR_TRIALMATING_COMMANDS); searches look, tags mark.
//
// KIND_COMMAND_PICTURE(command, icon name)
#pragma once

#include "resources/appt/ids/ApptDialogs.h"
#include "resources/jabrec/ids/JabRecDialogs.h"
#include "resources/mating/ids/MatingCommands.h"
#include "resources/showing/ids/ShowingDatabaseCommands.h"
#include "resources/showing/ids/ShowingDialogs.h"
#include "resources/trialmating/ids/TrialMatingCommands.h"

// Pairs each command id with the name of its menu icon, as a list macro that creates no data
// itself. The caller passes the name of a two-argument macro, and the list expands it once per
// row, so one list can build a table, switch cases or anything else. Nothing separates the rows,
// so that macro must supply its own comma or semicolon. Several kinds share an icon:
// "apps/system-users" stands for both ID_MATING_SEARCH_CHILDREN and ID_SHOWING_SEARCH_ANIMAL, so
// look up by command, not by icon. Every row but the last needs its trailing backslash, and notes
// between rows must be block comments, as a line comment would swallow the rows after it.
#define KIND_COMMAND_PICTURE_TABLE(KIND_COMMAND_PICTURE)                                                               \
    /* Appointment/task: the same animal, the same contact. */                                                         \
    KIND_COMMAND_PICTURE(ID_APPT_SEARCH_ANIMAL, "actions/edit-find")                                                   \
    KIND_COMMAND_PICTURE(ID_APPT_SEARCH_CONTACT, "actions/filefind")                                                   \
    KIND_COMMAND_PICTURE(ID_APPT_TAG_ANIMAL, "actions/bookmark-new")                                                   \
    KIND_COMMAND_PICTURE(ID_APPT_TAG_CONTACT, "actions/stock_add-bookmark")                                            \
    /* Vaccination record: the same animal, the same vet. */                                                           \
    KIND_COMMAND_PICTURE(ID_JABREC_SEARCH_ANIMAL, "actions/edit-find")                                                 \
    KIND_COMMAND_PICTURE(ID_JABREC_SEARCH_VET, "actions/filefind")                                                     \
    KIND_COMMAND_PICTURE(ID_JABREC_TAG_ANIMAL, "actions/bookmark-new")                                                 \
    KIND_COMMAND_PICTURE(ID_JABREC_TAG_VET, "actions/stock_add-bookmark")                                              \
    /* Mating: its litter and the matings and trial matings that share a parent. */                                    \
    KIND_COMMAND_PICTURE(ID_MATING_SEARCH_CHILDREN, "apps/system-users")                                               \
    KIND_COMMAND_PICTURE(ID_MATING_SEARCH_SAME_FATHER, "actions/edit-find")                                            \
    KIND_COMMAND_PICTURE(ID_MATING_SEARCH_SAME_MOTHER, "actions/filefind")                                             \
    KIND_COMMAND_PICTURE(ID_MATING_SEARCH_SAME_PARENTS, "actions/system-search")                                       \
    KIND_COMMAND_PICTURE(ID_MATING_SEARCH_TRIALS_SAME_FATHER, "mimetypes/x-office-drawing")                            \
    KIND_COMMAND_PICTURE(ID_MATING_SEARCH_TRIALS_SAME_MOTHER, "mimetypes/x-office-drawing-template")                   \
    KIND_COMMAND_PICTURE(ID_MATING_TAG_CHILDREN, "actions/contact-new")                                                \
    KIND_COMMAND_PICTURE(ID_MATING_TAG_SAME_FATHER, "actions/bookmark-new")                                            \
    KIND_COMMAND_PICTURE(ID_MATING_TAG_SAME_MOTHER, "actions/stock_add-bookmark")                                      \
    KIND_COMMAND_PICTURE(ID_MATING_TAG_SAME_PARENTS, "actions/bookmarks_list_add")                                     \
    KIND_COMMAND_PICTURE(ID_MATING_TAG_TRIALS_SAME_FATHER, "actions/bookmark_add")                                     \
    KIND_COMMAND_PICTURE(ID_MATING_TAG_TRIALS_SAME_MOTHER, "actions/stock_help-add-bookmark")                          \
    /* Show record: the same animal, judge, show or class; the data entry tool. */                                     \
    KIND_COMMAND_PICTURE(ID_SHOWING_SEARCH_ANIMAL, "apps/system-users")                                                \
    KIND_COMMAND_PICTURE(ID_SHOWING_SEARCH_JUDGE, "apps/config-users")                                                 \
    KIND_COMMAND_PICTURE(ID_SHOWING_SEARCH_ANIMALJUDGE, "apps/system-config-users")                                    \
    KIND_COMMAND_PICTURE(ID_SHOWING_SEARCH_SHOW, "mimetypes/x-office-presentation")                                    \
    KIND_COMMAND_PICTURE(ID_SHOWING_SEARCH_SHOWCLASS, "mimetypes/x-office-presentation-template")                      \
    KIND_COMMAND_PICTURE(ID_SHOWING_TAG_ANIMAL, "actions/bookmark-new")                                                \
    KIND_COMMAND_PICTURE(ID_SHOWING_TAG_JUDGE, "actions/stock_add-bookmark")                                           \
    KIND_COMMAND_PICTURE(ID_SHOWING_TAG_ANIMALJUDGE, "actions/bookmarks_list_add")                                     \
    KIND_COMMAND_PICTURE(ID_SHOWING_TAG_SHOW, "actions/bookmark_add")                                                  \
    KIND_COMMAND_PICTURE(ID_SHOWING_TAG_SHOWCLASS, "actions/stock_help-add-bookmark")                                  \
    KIND_COMMAND_PICTURE(ID_PVDOC_SHOW_WIZARD, "apps/kedit")                                                           \
    /* Trial mating: a mating of the same pair, then the matings and trial matings alike. */                           \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_NEW_MATING, "emblems/emblem-favorite")                                         \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_SEARCH_SAME_PARENTS, "actions/system-search")                                  \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_SEARCH_SAME_FATHER, "actions/edit-find")                                       \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_SEARCH_SAME_MOTHER, "actions/filefind")                                        \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_SEARCH_TRIALS_SAME_FATHER, "mimetypes/x-office-drawing")                       \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_SEARCH_TRIALS_SAME_MOTHER, "mimetypes/x-office-drawing-template")              \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_TAG_SAME_PARENTS, "actions/bookmarks_list_add")                                \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_TAG_SAME_FATHER, "actions/bookmark-new")                                       \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_TAG_SAME_MOTHER, "actions/stock_add-bookmark")                                 \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_TAG_TRIALS_SAME_FATHER, "actions/bookmark_add")                                \
    KIND_COMMAND_PICTURE(ID_TRIALMATING_TAG_TRIALS_SAME_MOTHER, "actions/stock_help-add-bookmark")
