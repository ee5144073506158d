// Ids of the lookup databases' windows, pages and commands (resources/lookup/*.rc). The linked
// fields' control ids are shared with the animal pages, which show the same fields.
#pragma once

// ---- Linked fields: the controls of the breed page, the animal's breed and genetics pages ----
#define IDC_BREED_FULL 41166
#define IDC_BREED_SHORT 41173
#define IDC_BREED_GESTATION 41169
#define IDC_BREED_GESTATION_SPIN 41168
#define IDC_BREED_VARIETY 41180
#define IDC_BREED_GROUP 41170
#define IDC_BREED_FURTYPE 41167
#define IDC_BREED_COATPATTERN 41159
#define IDC_BREED_COATCOLOUR 41157
#define IDC_BREED_EYECOLOUR 41164
#define IDC_BREED_EARTYPE 41162
#define IDC_BREED_TAILTYPE 41177
#define IDC_BREED_BREEDGENOTYPE 41156
#define IDC_BREED_OTHERGENOTYPE 41172
#define IDC_BREED_DISEASEGENOTYPE 41161
#define IDC_BREED_COATPATTERNGENOTYPE 41160
#define IDC_BREED_COATCOLOURGENOTYPE 41158
#define IDC_BREED_EYECOLOURGENOTYPE 41165

// ---- Linked fields of titles: the title entry dialog and the animal pages -------------------
#define IDC_TITLE_FULL 41207
#define IDC_TITLE_SHORT 41210
#define IDC_TITLE_HIGHLIGHTSTYLE 41208

// ---- The breed entry's Breed page ---------------------------------------------------------------
#define IDD_BREED_PAGE 925

// ---- The breed entry's Genotype page --------------------------------------------------------------
#define IDD_BREED_GENOTYPE_PAGE 929
#define IDC_GENOTYPE_COMMON 41288
#define IDC_GENOTYPE_SEXSPECIFIC 41289
#define IDC_GENOTYPE_CONFIGURE 41283
#define IDC_GENOTYPE_LEFT_GROUP 41290
#define IDC_GENOTYPE_RIGHT_GROUP 41291
#define IDC_GENOTYPE_BREED_LEFT 41277
#define IDC_GENOTYPE_BREED_RIGHT 41278
#define IDC_GENOTYPE_COATCOLOUR_LEFT 41279
#define IDC_GENOTYPE_COATCOLOUR_RIGHT 41280
#define IDC_GENOTYPE_COATPATTERN_LEFT 41281
#define IDC_GENOTYPE_COATPATTERN_RIGHT 41282
#define IDC_GENOTYPE_DISEASE_LEFT 41284
#define IDC_GENOTYPE_DISEASE_RIGHT 41285
#define IDC_GENOTYPE_EYECOLOUR_LEFT 41286
#define IDC_GENOTYPE_EYECOLOUR_RIGHT 41287
#define IDC_GENOTYPE_OTHER_LEFT 41292
#define IDC_GENOTYPE_OTHER_RIGHT 41293
#define IDC_GENOTYPE_SELECT_LEFT 41294
#define IDC_GENOTYPE_SELECT_RIGHT 41295

// ---- The title entry dialog ----------------------------------------------------------------------
#define IDD_TITLE_ENTRY 994

// ---- The entries window of a lookup database -----------------------------------------------------
#define IDD_LOOKUP_ENTS_BREEDS 928
#define IDD_LOOKUP_ENTS_TITLES 997

// ---- The drop-down values dialog (its other controls are the string-array editor's) ------------
#define IDD_LOOKUP_DROPDOWN_VALUES 602
#define IDC_LOOKUP_ENTRY_VALUES 39855

// ---- The selector list's Displayed Fields pages (their controls are the record columns' editor's) --
#define IDD_BREED_SELECTOR_COLS 926
#define IDD_TITLE_SELECTOR_COLS 995
#define IDC_ENTS_LIST 39889
#define IDC_ENTS_SORT_LABEL 40594
#define IDC_ENTS_SORT 39888
#define IDC_ENTS_LEGEND 40595
#define IDC_ENTS_DETAILS_GROUP 40596
#define IDC_ENTS_DETAILS 39902
#define IDC_ENTS_ADD 39876
#define IDC_ENTS_UPDATE 39890
#define IDC_ENTS_DELETE 39881
#define IDC_ENTS_FIND 39885
#define IDC_ENTS_FIND_NEXT 39886
#define IDC_ENTS_ADVANCED 39877
#define IDC_ENTS_FIELD_LISTS 39883
// The Help button of every lookup dialog (the framework's help command).
#define IDC_LOOKUP_HELP 57670
// The commands of its pop-up menus.
#define ID_ENTS_NEW 39891
#define ID_ENTS_DUPLICATE 39880
#define ID_ENTS_ADD_STANDARD 39892
#define ID_ENTS_DELETE_ALL 39882
#define ID_ENTS_IMPORT_TEXT 39887
#define ID_ENTS_IMPORT_LAYOUTS 39894
#define ID_ENTS_FIND_REPLACE 39897
#define ID_ENTS_CHANGE_CASE 39878
#define ID_ENTS_TRANSFER_FIELD 39900
#define ID_ENTS_SELECTOR_LIST 39899
#define ID_ENTS_SET_DEFAULT 39898
#define ID_ENTS_CLEAR_DEFAULT 39879
// Drop-down field i of the document edits its list through command ID_ENTS_FIELD_LIST_FIRST + i.
#define ID_ENTS_FIELD_LIST_FIRST 39856
#define ID_ENTS_FIELD_LIST_LAST 39875

// ---- The title highlight style dialog ------------------------------------------------------------
#define IDD_TITLE_HIGHLIGHT 706
#define IDC_HIGHLIGHT_BIGGER 41703
#define IDC_HIGHLIGHT_BOLD 41704
#define IDC_HIGHLIGHT_ALLCAPS 41705
#define IDC_HIGHLIGHT_COLOUR 41706
#define IDC_HIGHLIGHT_ITALIC 41707
#define IDC_HIGHLIGHT_SMALLCAPS 41708
#define IDC_HIGHLIGHT_UNDERLINE 41709
#define IDC_HIGHLIGHT_COLOUR_BUTTON 41710
