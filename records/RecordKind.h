// What a record kind gives the breeding database: the register it fills, its schema, its sample
// records and standard report layouts, and what the lists of every kind show of it (the
// database's menus and choices, the configuration data, an import from another database, the Go
// to menu and buttons). Each
// kind defines one (records/<kind>/<Kind>Kind.cpp), named in records/RecordKinds.h; the files
// that list every kind go over these descriptors.
#pragma once

#include "platform/base/Types.h"

class CEntConfig;
class CNamedStringMap;
class CPvDoc;
class CReg;
struct SKindReportLayouts;

// The kind's block of the configuration data kinds (breeding/document/ConfigKinds.h): its eleven
// lists' names and the first of its import and reset commands (ids in resources/<kind>/ids/).
struct SRecordKindConfigData {
    LPCTSTR pszLayoutsName;  // before "Text File Export Layouts": "~Animal~ Record"
    LPCTSTR pszListsName;    // before "Report Layouts", "Forms" ...: "~Animal~"
    LPCTSTR pszDescribed;    // in the commands' prompts: "~animal~"
    UINT nImportFirstCmd;
    UINT nResetFirstCmd;
    BOOL bHtmlForms;  // the kind has HTML form templates and forms
};

// Where the kind stands in the lists of every kind that keep an order of their own, from 0; a new
// kind takes the next place of each.
struct SRecordKindPlaces {
    int nConfigBlock;   // its block of configuration data kinds: values 29 + 11 x place
    int nConfigGroup;   // in the "All ..." groups of configuration data
    int nConfigMenu;    // in the Configuration Data submenus
    int nImportPass;    // in an import from another database: the kinds others link to first
    int nImportChoice;  // among the check boxes of Import Database, three to a column
    int nGotoMenu;      // in the Go to menu
    int nGotoButton;    // among the Go to buttons of the main tool bars
};

// The kind's Go to command, which shows its register: its entry of the main window's Go to menu
// and its button on both main tool bars, whose picture also stands for the register in the lists
// of places gone to. The id and its prompt are the kind's resources; the kind's schema gives the
// same id as its m_nKindCommandId.
struct SRecordKindGoto {
    UINT nCommand;        // ID_PVDOC_GOTO_<KIND>S; 0: the kind has no Go to command
    LPCTSTR pszMenuText;  // with its mnemonic and any key: "&~Animals~\tCtrl+A"
    LPCTSTR pszPicture;   // the buttons' picture from the icon theme: "apps/system-users"
};

struct SRecordKind {
    int nRegNo;  // EBreedingRegister (records/RegisterNumbers.h)
    // The kind's schema, filled on first use.
    CEntConfig& (*pfnConfig)();
    // The kind's sample records of a new database, from the sample values; null while the kind
    // has none.
    void (*pfnAddSampleRecords)(CPvDoc& doc, CReg& reg, const CNamedStringMap& values) = nullptr;
    // The kind's standard report layouts (records/KindReportLayouts.h); null: none.
    SKindReportLayouts (*pfnReportLayouts)() = nullptr;
    // The kind's name in the database's menus and choices ("Show Records").
    LPCTSTR pszMenuName = nullptr;
    // Its entry of Database > Import > Text File (resources/<kind>/ids/); 0: none.
    UINT nImportTextCmd = 0;
    SRecordKindConfigData config = {};
    SRecordKindGoto goTo = {};
    SRecordKindPlaces places = {};
};
