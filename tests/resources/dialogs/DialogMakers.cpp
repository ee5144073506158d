// Map: the context's records · the makers, by area · the exceptions.
#include "DialogMakers.h"

#include "resources/breeding/ids/BreedingCommands.h"
#include "resources/population/ids/PopulationDialogs.h"
#include "resources/print/ids/PrintDialogs.h"
#include "resources/registers/ids/RegViewCommands.h"
#include "resources/safety/ids/SafetyDialogs.h"
#include "resources/toolkit/ids/ToolkitDialogs.h"
#include "resources/toolkit/ids/ToolkitWindows.h"

#include "foundation/Decimal.h"
#include "foundation/NamedMaps.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"
#include "database/RegIndex.h"
#include "database/window/RegDocPropertiesDlg.h"
#include "fields/TextFieldMask.h"
#include "fields/window/CriteriaDlgs.h"
#include "fields/window/FieldEditDlgs.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"
#include "registers/window/EntCriteriaEditors.h"
#include "registers/window/EntKindWindows.h"
#include "registers/window/IndexWizard.h"
#include "registers/window/RegIndexDataSheet.h"
#include "registers/window/RegTagDlgs.h"
#include "registers/window/RegView.h"
#include "registers/window/RegViewCmd.h"
#include "registers/window/SavedSearchesDlg.h"
#include "registers/window/SearchDialogs.h"
#include "registers/window/SimilaritySearchDlg.h"
#include "registers/window/UserDefinedFieldNamesSheet.h"
#include "registers/window/UserFormsDlg.h"

#include "ui/ConfigObjectPrompt.h"
#include "ui/DateDlg.h"
#include "ui/GetPercentageDlg.h"
#include "ui/GetTextDlg.h"
#include "ui/MessagePromptsDlg.h"
#include "ui/errors/ErrorAndWarningsDlg.h"
#include "ui/layout/ControlMetrics.h"
#include "ui/popups/CurrencyButton.h"
#include "ui/popups/TimeOfDayDlg.h"
#include "ui/questions/ListDlg.h"
#include "ui/rundlg/DynDataDlg.h"
#include "ui/views/ViewManager.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/window/AcctDialogs.h"
#include "breeding/document/window/AncHighlightDlgs.h"
#include "breeding/document/window/OwnUsersDlg.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocConfigObjectDlgs.h"
#include "breeding/document/window/PvDocDialogs.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/sessions/window/BackupDlgs.h"
#include "breeding/sessions/window/SafetyWindows.h"
#include "breeding/window/LookupDropDownValuesDlg.h"
#include "breeding/window/LookupListDlgs.h"
#include "breeding/window/TitleHighLightDlg.h"
#include "exchange/owndb/OwnDbImport.h"
#include "exchange/window/ExchangeFileDlgs.h"
#include "exchange/window/ExportTextFileDlg.h"
#include "exchange/window/ImportGedcomDlg.h"
#include "exchange/window/ImportPvDatabaseDlg.h"
#include "exchange/window/ImportTextPedDlg.h"
#include "exchange/window/TextImportDlgs.h"
#include "exchange/window/TextImportOptionsDlg.h"
#include "exchange/window/WebDatabaseDlg.h"
#include "exchange/xml/OPSXImport.h"
#include "forms/window/BoxSheet.h"
#include "forms/window/NewUserFormSheet.h"
#include "forms/window/ReportDlgs.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/window/GeneticsDlg.h"
#include "genetics/window/GeneticsTemplateDlg.h"
#include "genetics/window/GenotypeSelector.h"
#include "population/window/PopAnalysisDlg.h"
#include "population/window/PopGensDlg.h"
#include "population/window/PopInputFilterDlgs.h"
#include "population/window/PopPairingsDlg.h"
#include "population/window/PopPairingsInputDlgs.h"
#include "print/window/LabelSheetTypeDlg.h"
#include "print/window/PrintJobDlgs.h"
#include "print/window/PrinterConfigDlg.h"
#include "records/RecordKinds.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalEntSheet.h"
#include "records/animal/window/AnimalLitterMatesDlg.h"
#include "records/animal/window/AnimalTradeDlgs.h"
#include "records/animal/window/TagRelativesDlg.h"
#include "records/appt/ApptEnt.h"
#include "records/appt/window/ApptEntSheet.h"
#include "records/contact/window/ContactOfferDlg.h"
#include "records/showing/window/ClassInfoDlg.h"
#include "records/showing/window/ShowInfoDlg.h"
#include "records/showing/window/ShowWizardDlg.h"
#include "typeset/window/TextAreaDlg.h"
#include "typeset/window/TextStyleDlg.h"

#include "app/frame/MainFrame.h"
#include "app/frame/SplashWnd.h"
#include "app/prefs/PrefSheet.h"
#include "app/startup/TutorialDlg.h"
#include "app/terms/TermsDlg.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <typeindex>
#include <typeinfo>

// Declares one Get<Name>KindWindows function for each entry of PEDIVAR_RECORD_KINDS; the variadic
// part swallows the entry's other arguments, which are not needed here. An entry named Foo yields
// "const SEntKindWindows& GetFooKindWindows();". The kKinds table further down takes the addresses
// of these functions, so a kind added to the list without such a function fails at link time.
#define PEDIVAR_DECLARE_KIND_WINDOWS(Name, ...) const SEntKindWindows& Get##Name##KindWindows();
PEDIVAR_RECORD_KINDS(PEDIVAR_DECLARE_KIND_WINDOWS)
#undef PEDIVAR_DECLARE_KIND_WINDOWS

CReg& SDialogSweepContext::Reg(int nRegNo) const
{
    // The pointer is dereferenced unchecked, so nRegNo must be a register that the document has.
    // The makers pass the breg_ constants or a record kind's own register number.
    return *doc.GetReg(nRegNo);
}

// Gives the number of the first record in the iterator's own order, which need not be the top row
// of a list sorted by an index. Ent tests the result against ENTRY_NONE, the value that stands for
// no record.
int SDialogSweepContext::First(int nRegNo) const
{
    CEntIterator it = CEntIterator::All(&Reg(nRegNo));
    return it.First();
}

CEnt* SDialogSweepContext::Ent(int nRegNo) const
{
    // The number is kept in a local so that the register is walked once, then tested before GetEnt
    // is asked for a record. The caller gets null when there is no record, and the kind commands
    // check for that before they build a command.
    const int n = First(nRegNo);
    return n == ENTRY_NONE ? nullptr : Reg(nRegNo).GetEnt(n);
}

// Index 0 serves wherever a dialog wants an index to work from. A register without indexes gives
// null, and the count is tested first so that GetIndex is never asked for an entry past the end.
CRegIndex* SDialogSweepContext::Index(int nRegNo) const
{
    CReg& reg = Reg(nRegNo);
    return reg.GetIndexCount() > 0 ? reg.GetIndex(0) : nullptr;
}

// Opens the genotype selector for the first genome of the set that is not a genes section, then
// returns, so at most one window opens per call. A null set, or one that holds nothing but genes
// sections, opens none.
void SelectGenotypeIn(SDialogSweepContext& c, const CGenomeSet* pSet)
{
    // The null test sits in the loop condition, so it guards GetGenomeCount as well as the body.
    // With a genes section at 0 and ordinary genomes at 1 and 2, the loop passes over 0, runs the
    // selector for 1 and never reaches 2.
    for (int i = 0; pSet && i < pSet->GetGenomeCount(); ++i)
        if (const CGenome* pRules = pSet->GetGenome(i); pRules && !pRules->IsGenesSection()) {
            // The request carries both the chosen genome and the genes section that this genome
            // resolves to. Both must be filled in before Run, and they point into the set, which
            // therefore has to outlive the call.
            CGenotypeSelectRequest request(c.pParent);
            request.section = pRules;
            request.genesSection = pRules->ResolveGenesSection();
            CGenotypeSelector::Run(request);
            return;
        }
}

namespace {

using Ctx = SDialogSweepContext;

// Select Genotype as the genetics windows open it, on the program's standard configuration
// (a sheet of pages).
void SelectGenotype(Ctx& c)
{
    // The reload has to come first: the next line hands over whatever configuration is current at
    // that moment, and the selector then works on pointers into it.
    ReloadGeneConfiguration(TRUE, FALSE);
    SelectGenotypeIn(c, GetCurrentGeneConfiguration());
}

// A record's window, made by the kind's registered factory as the record list makes it.
void EditFirst(Ctx& c, int nRegNo, DWORD dwSheetFlags = 0)
{
    // The record is looked up when the maker runs, not when the list is built. Of the record
    // windows in kMakers, the animal's alone passes a sheet flag; the others leave dwSheetFlags at
    // 0.
    c.Reg(nRegNo).EditEntViaDlg(c.First(nRegNo), FALSE, 0, nullptr, nullptr, dwSheetFlags);
}

// Builds one SDialogMaker initialiser: the class name turned into a string, then a lambda without
// captures that runs the body. bCommand is not given and keeps its default. The (void)c keeps
// bodies that ignore the context, such as the one for CRestoreSessionDlg, free of unused-parameter
// warnings. Braces do not protect commas from the preprocessor, so a body must keep its commas
// inside parentheses: "CDecimal a, b;" would be split into a third macro argument and not compile,
// which is why such locals are declared one to a statement.
#define MAKER(Class, body)                                                                                             \
    {                                                                                                                  \
#Class, [](Ctx & c) { (void)c; body; }                                                                                 \
    }

// Filling this table opens nothing; each body runs when its maker is called. Most rows construct
// the dialog through Modal, while those that need prepared arguments or members set before DoModal
// spell out a block. The rows count on sample data: the reminder's row, for one, dereferences the
// first appointment, so the database must hold at least one. DialogMakers copies the table on its
// first call, which must therefore come after this file's static initialisation.
const std::vector<SDialogMaker> kMakers = {
    // ---- The record windows, through the kinds' factories -------------------------------
    MAKER(CAnimalEntSheet, EditFirst(c, breg_animals, awf_full_sheet)),
    MAKER(CContactEntSheet, EditFirst(c, breg_contacts)),
    MAKER(CMatingEntSheet, EditFirst(c, breg_matings)),
    MAKER(CJabRecEntSheet, EditFirst(c, breg_vaccinations)),
    MAKER(CTrialMatingEntSheet, EditFirst(c, breg_trialmatings)),
    MAKER(CVetRecEntSheet, EditFirst(c, breg_vetrecs)),
    MAKER(CApptEntSheet, EditFirst(c, breg_appts)),
    MAKER(CAcctEntSheet, EditFirst(c, breg_accts)),
    MAKER(CShowingEntSheet, EditFirst(c, breg_showings)),

    // ---- The program's start and settings ---------------------------------------------------
    MAKER(CTipOfTheDayDlg, Modal<CTipOfTheDayDlg>(c.pParent)),
    MAKER(CTutorialDlg, Modal<CTutorialDlg>(c.pParent)),
    MAKER(CTermsDlg, Modal<CTermsDlg>(c.pParent)),
    MAKER(CPrefSettingsSheet, Modal<CPrefSettingsSheet>(c.pParent, &c.doc, &c.Reg(breg_animals))),
    MAKER(CPrefSettingsMiscRarelyChangedDlg, Modal<CPrefSettingsMiscRarelyChangedDlg>(c.pParent)),
    MAKER(CPrefSettingsExtProspectiveMatingWeightingsDlg,
          Modal<CPrefSettingsExtProspectiveMatingWeightingsDlg>(c.pParent)),
    MAKER(CMyMessageBoxManagerDlg, Modal<CMyMessageBoxManagerDlg>(c.pParent)),

    // ---- The breeding database's own windows ------------------------------------------------
    MAKER(CAcctConfigDlg, Modal<CAcctConfigDlg>(c.pParent)),
    MAKER(CVATCodeDlg, Modal<CVATCodeDlg>(c.pParent)),
    MAKER(COwnUsersDlg, Modal<COwnUsersDlg>(c.pParent)),
    MAKER(CSelectBackupDbDlg, Modal<CSelectBackupDbDlg>(c.pParent)),
    MAKER(CTitleHighLightDlg, Modal<CTitleHighLightDlg>(c.pParent)),
    MAKER(CGeneticsDlg, Modal<CGeneticsDlg>(&c.doc, c.pParent)),
    MAKER(CGenotypeSelectSheet, SelectGenotype(c)),
    MAKER(CTextAreaDlg, Modal<CTextAreaDlg>(&c.doc, c.pParent)),
    MAKER(CTextStyleDlg, Modal<CTextStyleDlg>(c.pParent)),
    MAKER(CTextStylesDlg, Modal<CTextStylesDlg>(&c.doc, nullptr, c.pParent)),
    MAKER(CLabelSheetTypeDlg, Modal<CLabelSheetTypeDlg>(c.pParent)),

    // ---- A register's windows -------------------------------------------------------------
    MAKER(CRegTagDefsDlg, Modal<CRegTagDefsDlg>(c.pParent)),
    MAKER(CRegSimpleSearchDlg, Modal<CRegSimpleSearchDlg>(c.Reg(breg_animals), c.pParent)),
    MAKER(CTextFieldSettingsDlg, Modal<CTextFieldSettingsDlg>(c.Reg(breg_animals), c.pParent)),
    MAKER(CUserDefinedFieldNamesSheet, Modal<CUserDefinedFieldNamesSheet>(&c.Reg(breg_animals), c.pParent)),
    MAKER(CUserFormsDlg, Modal<CUserFormsDlg>(&c.Reg(breg_animals), c.pParent)),
    MAKER(CQuickFindDlg, Modal<CQuickFindDlg>(c.pParent, &c.Reg(breg_animals))),
    MAKER(CIndexPropertySheet, Modal<CIndexPropertySheet>(c.pParent)),
    MAKER(CSimilaritySearchDlg,
          Modal<CSimilaritySearchDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals), c.First(breg_animals))),
    MAKER(CReportLayoutDlg, Modal<CReportLayoutDlg>(c.Reg(breg_animals), c.pParent)),
    MAKER(CReportDlg, Modal<CReportDlg>(c.pParent, c.Index(breg_animals), c.First(breg_animals))),
    MAKER(CExportTextFileDlg, Modal<CExportTextFileDlg>(c.pParent, c.Index(breg_animals), c.First(breg_animals))),
    MAKER(CNewUserFormSheet, Modal<CNewUserFormSheet>(c.pParent)),

    // ---- Animals, shows and analyses --------------------------------------------------------
    MAKER(CAddLitterDlg, Modal<CAddLitterDlg>(&c.Reg(breg_animals), c.pParent)),
    MAKER(CShowInfoDlg, Modal<CShowInfoDlg>(c.pParent, &c.Reg(breg_contacts))),
    MAKER(CClassInfoDlg, Modal<CClassInfoDlg>(c.pParent, &c.Reg(breg_contacts))),
    // A command of the show kind's windows, registered with the database's at start-up.
    MAKER(CShowWizardDlg, Modal<CShowWizardDlg>(c.pParent, c.Reg(breg_showings), &c.Reg(breg_contacts))),
    MAKER(CPopKeyMetricsDlg,
          Modal<CPopKeyMetricsDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals), c.First(breg_animals), 0)),
    MAKER(CPopAnalysisAnimalInputFilterDataDlg,
          Modal<CPopAnalysisAnimalInputFilterDataDlg>(c.pParent, &c.Reg(breg_animals))),
    MAKER(CTimeOfDayDlg, Modal<CTimeOfDayDlg>(c.pParent)),

    // ---- More of the program's start and settings, and the toolkit's questions ------------
    MAKER(CPrefSettingsSheetExtdPageOnly, Modal<CPrefSettingsSheetExtdPageOnly>(c.pParent, &c.Reg(breg_animals))),
    MAKER(CRegDocPropertiesDlg, Modal<CRegDocPropertiesDlg>(&c.doc, 0, c.pParent)),
    MAKER(CDateDlg, Modal<CDateDlg>(c.pParent)),
    MAKER(CCurrencyDlg, Modal<CCurrencyDlg>(c.pParent)),
    MAKER(CGetTextDlg, Modal<CGetTextDlg>(IDD_GET_TEXT, c.pParent)),
    MAKER(CGetPercentageDlg, Modal<CGetPercentageDlg>(IDD_GET_PERCENTAGE, c.pParent)),
    MAKER(CMultilineTextEditDlg, Modal<CMultilineTextEditDlg>("Notes", c.pParent)),
    MAKER(CConfigNameDlg,
          {
              CString name = "Sweep";
              CNamedStringMap definitions;
              PromptForNewConfigObjectName(name, c.pParent, "Report Layout", definitions);
          }),

    // ---- More of a register's windows -----------------------------------------------------
    MAKER(CRegSimpleSearchFieldPairsDlg, Modal<CRegSimpleSearchFieldPairsDlg>(c.Reg(breg_animals), c.pParent)),
    MAKER(CRegIndexDataPropertySheet, Modal<CRegIndexDataPropertySheet>(&c.Reg(breg_animals), "Index", c.pParent)),
    MAKER(CSavedSearchesDlg, Modal<CSavedSearchesDlg>(c.pParent, c.Reg(breg_animals), 0)),
    MAKER(CTagAncestorsOrDescendentsDlg,
          Modal<CTagAncestorsOrDescendentsDlg>(TRUE, c.pParent, c.Reg(breg_animals), c.Index(breg_animals),
                                               c.First(breg_animals))),

    // ---- Records' own windows ---------------------------------------------------------------
    MAKER(CApptEntReminderDlg, Modal<CApptEntReminderDlg>(*static_cast<CApptEnt*>(c.Ent(breg_appts)))),
    MAKER(CContactOfferDlg, Modal<CContactOfferDlg>("Offer", c.pParent)),

    // ---- The analyses -----------------------------------------------------------------------
    MAKER(CPopEffectiveAncestorsDlg, Modal<CPopEffectiveAncestorsDlg>(c.pParent, &c.Reg(breg_animals),
                                                                      c.Index(breg_animals), c.First(breg_animals), 0)),
    MAKER(CPopFounderMetricsDlg, Modal<CPopFounderMetricsDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                                              c.First(breg_animals), 0)),
    MAKER(CPopFounderContributionsMatrixDlg,
          Modal<CPopFounderContributionsMatrixDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                                   c.First(breg_animals), 0)),
    MAKER(CPopFounderGenomeUniquenessesMatrixDlg,
          Modal<CPopFounderGenomeUniquenessesMatrixDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                                        c.First(breg_animals), 0)),
    MAKER(CPopGeneDiversityMetricsDlg,
          Modal<CPopGeneDiversityMetricsDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                             c.First(breg_animals), 0)),
    MAKER(CPopRelationshipMatrixDlg, Modal<CPopRelationshipMatrixDlg>(c.pParent, &c.Reg(breg_animals),
                                                                      c.Index(breg_animals), c.First(breg_animals), 0)),
    MAKER(CPopPairingsByInbreedingDlg,
          Modal<CPopPairingsByInbreedingDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                             c.First(breg_animals), 0)),
    MAKER(CPopPairingsByInfluenceDlg,
          Modal<CPopPairingsByInfluenceDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                            c.First(breg_animals), 0)),
    MAKER(CPopPairingsByGeneDiversityMetricsDlg,
          Modal<CPopPairingsByGeneDiversityMetricsDlg>(c.pParent, &c.Reg(breg_animals), c.Index(breg_animals),
                                                       c.First(breg_animals), 0)),
    MAKER(CPopAnalysisMatingInputFilterDataDlg,
          Modal<CPopAnalysisMatingInputFilterDataDlg>(c.pParent, &c.Reg(breg_matings))),
    MAKER(CPopAnalysisTrialMatingInputFilterDataDlg,
          Modal<CPopAnalysisTrialMatingInputFilterDataDlg>(c.pParent, &c.Reg(breg_trialmatings))),

    // ---- Questions of fields, imports, printing and the database's windows ----------------
    MAKER(CBOOLFieldDlg,
          {
              CStringArray texts;
              texts.Add("No");
              texts.Add("Yes");
              Modal<CBOOLFieldDlg>(texts, c.pParent);
          }),
    MAKER(CIntDlg,
          {
              CIntDlg dlg(1, 10, c.pParent);
              dlg.m_nValue = 1;  // its caller gives the value it starts from
              dlg.DoModal();
          }),
    MAKER(CTextFieldDlg, Modal<CTextFieldDlg>(FALSE, c.pParent)),
    MAKER(CLabelStartRowColDlg, Modal<CLabelStartRowColDlg>(10, 3, c.pParent)),
    MAKER(CImportAddRangeDlg, Modal<CImportAddRangeDlg>(c.pParent)),
    MAKER(CImportClashDlg,
          Modal<CImportClashDlg>("A record of this name is there already.", EImportResolve::Insert, FALSE, c.pParent)),
    MAKER(CImportGedcomOptionsDlg, Modal<CImportGedcomOptionsDlg>(CImportSettings(), c.pParent)),
    MAKER(CImportPvOptionsDlg, Modal<CImportPvOptionsDlg>(CImportPvSettings(), c.pParent)),
    MAKER(CImportOPSXOptionsDlg, Modal<CImportOPSXOptionsDlg>(CImportOPSXSettings(), c.pParent)),
    MAKER(CTextImportOptionsDlg, Modal<CTextImportOptionsDlg>(CImportSettings(), TRUE, c.pParent)),
    MAKER(CVerifyTextPedigreeDlg,
          Modal<CVerifyTextPedigreeDlg>("Sire: Bramblewick Acorn\r\nDam: Bramblewick Fern", c.pParent)),
    MAKER(CTitleHighLightsDlg, Modal<CTitleHighLightsDlg>(&c.doc, nullptr, c.pParent)),
    MAKER(CPrinterMarginCalibrationDlg, Modal<CPrinterMarginCalibrationDlg>(&c.doc, c.pParent)),
    MAKER(CRestoreBackupDlg, Modal<CRestoreBackupDlg>("Restore", FALSE, c.pParent)),
    MAKER(CSelectImportConfigItemsDlg, Modal<CSelectImportConfigItemsDlg>(c.pParent)),
    MAKER(CLookupDocDropDownValuesDlg, Modal<CLookupDocDropDownValuesDlg>(c.pParent)),
    MAKER(CPvRectAncUserHighlightDlg, Modal<CPvRectAncUserHighlightDlg>(&c.Reg(breg_animals), c.pParent)),
    MAKER(CPvRectAncUserHighlightItemDlg, Modal<CPvRectAncUserHighlightItemDlg>(&c.Reg(breg_animals), c.pParent)),
    MAKER(CPvRectAncUserHighlightItemAncestryRangeDlg, Modal<CPvRectAncUserHighlightItemAncestryRangeDlg>(c.pParent)),
    MAKER(CBoxPageRenameDlg,
          {
              CStringArray names;
              names.Add("Page 1");
              names.Add("Page 2");
              Modal<CBoxPageRenameDlg>("Page 1", names, c.pParent);
          }),
    MAKER(CPopPairingsAnalysisInfluenceDataDlg,
          Modal<CPopPairingsAnalysisInfluenceDataDlg>(c.pParent, &c.Reg(breg_animals), "sires")),
    MAKER(CExportOPSXDlg,
          {
              CString settings;
              Modal<CExportOPSXDlg>(c.pParent, c.Index(breg_animals), c.First(breg_animals), settings);
          }),
    MAKER(CExportVelquaDlg,
          {
              CString settings;
              Modal<CExportVelquaDlg>(c.pParent, c.Index(breg_animals), c.First(breg_animals), settings);
          }),
    MAKER(CErrorAndWarningsDlg,
          {
              CStringArray lines;
              lines.Add("Line 2: the date is not a date.");
              Modal<CErrorAndWarningsDlg>(&c.doc, 1, 0, lines, 0, "The import found an error.", c.pParent);
          }),
    MAKER(CRestoreSessionDlg, Modal<CRestoreSessionDlg>(TRUE, "The program stopped while the database was open.")),
    MAKER(CImportFromTextFileOnNewDatabaseDlg,
          Modal<CImportFromTextFileOnNewDatabaseDlg>(c.doc, breg_animals, c.pParent)),
    MAKER(CTextFieldMaskDlg, Modal<CTextFieldMaskDlg>(CTextFieldMask(), 0, c.pParent)),
    // Only shown: its caller makes the backup after an OK.
    MAKER(CBackupDlg, Modal<CBackupDlg>(IDD_BACKUP_DATABASE, c.pParent)),
    MAKER(CPrinterConfigDlg, Modal<CPrinterConfigDlg>(IDD_PRINTER_CONFIG, &c.doc, c.pParent)),
    MAKER(CXYMeasurementDlg,
          {
              CDecimal minimum;
              CDecimal maximum;
              minimum.SetFromDouble(-10);
              maximum.SetFromDouble(10);
              CXYMeasurementDlg dlg(IDD_XY_MEASUREMENT, c.pParent, minimum, maximum);
              dlg.SetCaption("Move All Fields");
              dlg.m_strPrompt = "Enter the amount to move all the fields by:";
              dlg.DoModal();
          }),
    MAKER(CPopGensDlg,
          {
              CPopGensDlg dlg(IDD_POP_ANCESTOR_GENERATIONS, c.pParent);
              dlg.m_bAncestors = TRUE;
              dlg.m_bNoneNotAllowed = TRUE;
              dlg.DoModal();
          }),
};

#undef MAKER

// Classes the sweep does not make yet, each with its reason. A class that a maker comes to
// reach must leave this list (the sweep says so), so the list only shrinks.

// Commands of the database's menus that open no window of the program's own, each with its
// reason; every other command of its tables is run as the user picks it.
struct SSkippedCmd {
    // The command's ID, the one field that IsSkipped compares. In a table row that covers a range
    // of IDs, an entry here takes out that single ID and leaves the rest of the range.
    UINT nID;
    // The reason is kept beside the ID for the reader; the loops below do not look at it.
    const char* why;
};
// DocCommandMakers leaves these IDs out when it builds its list, so no maker exists for them at
// all. An ID that is not listed here is run, so a new menu command is covered without any change
// to this table.
const SSkippedCmd kSkippedDocCmds[] = {
    {ID_PVDOC_EMAIL_ADDRESSES, "writes mail through the desktop's mail program"},
    {ID_PVDOC_EMAIL_DROPDOWN, "writes mail through the desktop's mail program"},
    {ID_PVDOC_WEBSITES, "opens web sites in the desktop's browser"},
    {ID_PVDOC_WEBSITES_DROPDOWN, "opens web sites in the desktop's browser"},
    {ID_PVDOC_AUTOSAVE, "saves the database; posted by the program's timer, no window"},
    {ID_PVDOC_INIT_UPDATE, "posted once when the database opens, no window"},
};

// Takes a span so that one function serves both skip tables, whatever their lengths. An empty span
// skips nothing.
bool IsSkipped(std::span<const SSkippedCmd> skipped, UINT nID)
{
    // A linear search is enough: the tables hold a handful of entries and are consulted while the
    // maker lists are being built, not while the windows run.
    return std::any_of(skipped.begin(), skipped.end(), [nID](const SSkippedCmd& s) { return s.nID == nID; });
}

// Turns the database's command tables into makers, one for each command ID that is not skipped.
// Nothing is executed here; the commands run when the sweep calls the makers.
std::vector<SDialogMaker> DocCommandMakers()
{
    std::vector<SDialogMaker> makers;
    // A row stands for the IDs from nID to GetLastID inclusive, and each gets a maker of its own.
    // A row from 100 to 102 gives DatabaseCommand100, DatabaseCommand101 and DatabaseCommand102; a
    // row for a single command has both ends equal and gives one.
    for (CCmdTable<CPvDocument> table : GetPvDocCmdTables())
        for (const SCmdRow<CPvDocument>& row : table)
            for (UINT nID = row.nID; nID <= row.GetLastID(); ++nID) {
                // Tested for each ID and not for each row, so one command can be left out of the
                // middle of a range.
                if (IsSkipped(kSkippedDocCmds, nID))
                    continue;
                SDialogMaker maker;
                // The ID is part of the name, so a failing command can be traced to its menu entry
                // by number.
                maker.name = "DatabaseCommand" + std::to_string(nID);
                // Set by the loops that build makers, whose names stand for a command or a form
                // type; the names in kMakers are window classes instead.
                maker.bCommand = true;
                // nID is captured by value because the loop variable is gone by the time the maker
                // runs. The context is left unnamed: the command acts on the document open at that
                // moment, not on c.doc. With no open document, or an ID for which no command
                // object is made, the maker does nothing. The unique_ptr frees the command once it
                // has run.
                maker.make = [nID](Ctx&) {
                    if (CPvDocument* pDocument = GetOpenPvDocument())
                        if (std::unique_ptr<CCmdBase> pCmd = NewPvDocCmd(*pDocument, nID))
                            pCmd->ExecuteIfEnabled();
                };
                makers.push_back(std::move(maker));
            }
    return makers;
}

// The register's list shown in the main window, its main index, its first record selected:
// where the user picks a record's commands and the list's.
CRegView* ShowFirst(Ctx& c, int nRegNo)
{
    // Null comes back if the parent is not the main frame, if the register's view cannot be
    // activated, or if the view is not a CRegView. The tests run in that order, so a parent of
    // another type leaves the current view untouched.
    auto* pFrame = dynamic_cast<CMainFrame*>(c.pParent);
    if (!pFrame || !c.doc.ActivateRegView(nRegNo))
        return nullptr;
    // The view is fetched after ActivateRegView has succeeded, because the window wanted here is
    // the one that the activation brings up for this register.
    auto* pManager = dynamic_cast<CViewManager*>(pFrame->GetRegViewManager());
    auto* pView = pManager ? dynamic_cast<CRegView*>(pManager->GetViewWnd(nRegNo)) : nullptr;
    if (!pView)
        return nullptr;
    // The order counts: the index is set before the record is selected, so the selection is made
    // in the list as it will stay. Clearing in between drops what an earlier maker left selected,
    // so that a command working on the selection meets one record.
    pView->SetCurrentIndex("");
    pView->ClearSelection();
    // The record is picked by its number from First, the same record that Ent returns, so the
    // list's selection and the object given to a kind's command agree.
    pView->GetList().SelectEnt(c.First(nRegNo));
    return pView;
}

// One row per record kind. It holds functions and not their results, so filling the table calls
// nothing during static initialisation; the kinds are asked when the maker lists are built.
struct SKind {
    // The kind's name as written in PEDIVAR_RECORD_KINDS. It begins the names of the makers built
    // for the kind and so keeps them apart from those of other kinds.
    const char* name;
    // Gives the kind's description; the loops here take its register number from it.
    const SRecordKind& (*pfnKind)();
    // Gives the kind's windows, among them pfnCmdTables, which may be null.
    const SEntKindWindows& (*pfnWindows)();
};
// An entry Foo becomes SKind{"Foo", &GetFooRecordKind, &GetFooKindWindows}, with a trailing comma
// to part it from the next. A kind added to PEDIVAR_RECORD_KINDS thus joins the command and form
// loops with no edit here.
#define PEDIVAR_KIND_ROW(Name, ...) SKind{#Name, &Get##Name##RecordKind, &Get##Name##KindWindows},
const SKind kKinds[] = {PEDIVAR_RECORD_KINDS(PEDIVAR_KIND_ROW)};
#undef PEDIVAR_KIND_ROW

// Each record kind's commands (its record, tag, tools and popup menus), run on the register's
// first sample record, selected in its list, as the record's menu runs them.
std::vector<SDialogMaker> KindCommandMakers()
{
    std::vector<SDialogMaker> makers;
    for (const SKind& kind : kKinds) {
        // A kind may have no command tables; the pointer has to be tested before the loop below
        // calls it.
        if (!kind.pfnWindows().pfnCmdTables)
            continue;
        const int nRegNo = kind.pfnKind().nRegNo;
        for (CCmdTable<CEnt> table : kind.pfnWindows().pfnCmdTables())
            for (const SCmdRow<CEnt>& row : table)
                for (UINT nID = row.nID; nID <= row.GetLastID(); ++nID) {
                    SDialogMaker maker;
                    // The kind's name is needed as well as the ID, since tables of different kinds
                    // may use the same command ID and the makers' names would then coincide.
                    maker.name = std::string(kind.name) + "Command" + std::to_string(nID);
                    maker.bCommand = true;
                    // The row's factory function is copied, as are the register number and the ID,
                    // so the lambda holds no reference to the row or to the loop's variables.
                    const CmdMaker<CEnt> make = row.make;
                    maker.make = [make, nRegNo, nID](Ctx& c) {
                        // The result is not used, because the factory takes the record and not the
                        // view. The call is made for its effect: it brings up the register's list
                        // with this record selected, as it would be when the user opens the menu.
                        ShowFirst(c, nRegNo);
                        // Looked up when the maker runs, because makers that ran before may have
                        // changed the register. An empty register gives null, and the command is
                        // then passed over, as it is when the factory returns none.
                        if (CEnt* pEnt = c.Ent(nRegNo))
                            if (std::unique_ptr<CCmdBase> pCmd = make(pEnt, nID))
                                pCmd->ExecuteIfEnabled();
                    };
                    makers.push_back(std::move(maker));
                }
    }
    return makers;
}

// Each record kind's form templates of each form type, as New Form offers them: every
// template's wizard, from the choice it starts with; and a form made by every template from
// that choice, its properties opened as Organise Forms opens them.
std::vector<SDialogMaker> FormTemplateMakers()
{
    std::vector<SDialogMaker> makers;
    for (const SKind& kind : kKinds) {
        const int nRegNo = kind.pfnKind().nRegNo;
        // Each pairing of a kind and a form type gets two makers, one for wizards and one for
        // finished forms. If FORMTYPE_COUNT were 3, each kind would add six, whether or not it has
        // templates; a maker without templates simply opens nothing.
        for (int nType = 0; nType < FORMTYPE_COUNT; ++nType) {
            // One template of each class, in the first kind that has it: the templates of a
            // class share their windows, and several kinds share a class.
            auto eachTemplate = [nRegNo, nType](Ctx& c, const std::string& maker, auto&& run) {
                // Records which maker first met a template class for a form type. The key drops
                // the kind's name by cutting from "Form": "AForms1" and "BForms1" both give
                // "Forms1". If A runs first it claims the class, and B finds "AForms1" there and
                // passes over it. Kind names must therefore not contain "Form" themselves. The map
                // is static, so claims last across makers, and they fall in the order in which the
                // makers run.
                static std::map<std::pair<std::string, std::type_index>, std::string> owners;
                CReg& reg = c.Reg(nRegNo);
                const CEntConfig* pConfig = reg.GetConfig();
                // A register without a configuration has nothing to walk. try_emplace inserts this
                // maker as owner or leaves the existing one, and either way returns the entry to
                // compare. As the entry names the maker and not the template, a maker that is run
                // twice passes its own claims again.
                for (int i = 0; pConfig && i < pConfig->GetFormTemplateCount(nType); ++i)
                    if (CFormTemplate* pTemplate = pConfig->GetFormTemplate(nType, i);
                        pTemplate && owners.try_emplace({maker.substr(maker.find("Form")), typeid(*pTemplate)}, maker)
                                             .first->second == maker) {
                        // Done before the choice is created, so that the starting choice is taken
                        // from a template that already has its layouts.
                        pTemplate->CallSetUpIfNoLayouts();
                        // Ownership of the choice goes to the callback, which receives it as a
                        // unique_ptr and frees it on return. It is made afresh for each template,
                        // so nothing chosen in one wizard carries over to the next.
                        run(reg, *pTemplate, pTemplate->CreateChoice(CString(), -1));
                    }
            };
            SDialogMaker wizards;
            wizards.name = std::string(kind.name) + "FormTemplates" + std::to_string(nType);
            wizards.bCommand = true;
            // The helper and the name are captured by copy: both are locals of this loop, and the
            // maker itself is moved into the vector below. The name passed on must be the maker's
            // own, as eachTemplate uses it both for the key and as the owner.
            wizards.make = [eachTemplate, name = wizards.name](Ctx& c) {
                eachTemplate(c, name, [&c](CReg& reg, CFormTemplate& tmpl, std::unique_ptr<CFormTemplateData> choice) {
                    // The wizard is reached through a hook that may not be set, so both the
                    // template and the hook are tested. The choice is handed over as the
                    // unique_ptr itself, still owned by this callback.
                    const CForm::CWizardHooks& hooks = CForm::WizardHooks();
                    if (tmpl.HasWizard() && hooks.runWizard)
                        hooks.runWizard(c.pParent, &reg, tmpl, TRUE, choice);
                });
            };
            makers.push_back(std::move(wizards));
            SDialogMaker forms;
            forms.name = std::string(kind.name) + "Forms" + std::to_string(nType);
            forms.bCommand = true;
            // The same walk as for the wizards, but its name contains "Forms" and not
            // "FormTemplates", so the two makers have separate keys and a class claimed for its
            // wizard is still tried as a form.
            forms.make = [eachTemplate, name = forms.name](Ctx& c) {
                eachTemplate(c, name, [&c](CReg& reg, CFormTemplate& tmpl, std::unique_ptr<CFormTemplateData> choice) {
                    CString definition;
                    int nNumber = -1;
                    // The steps depend on each other: the template writes a definition as text,
                    // creates an empty form object, and the form is loaded from that text before
                    // its properties open. If no object is made, the definition is empty or the
                    // load fails, no window opens for this template. The form belongs to pForm and
                    // is destroyed when the callback returns.
                    tmpl.GenerateFormDefinition(0, &reg, *choice, definition, nNumber, CString());
                    std::unique_ptr<CForm> pForm = tmpl.CreateFormObject();
                    if (pForm && !definition.IsEmpty() && pForm->LoadFromString(definition))
                        pForm->EditFormProperties(c.pParent, tmpl.GetName(), &reg, TRUE, 0);
                });
            };
            makers.push_back(std::move(forms));
        }
    }
    return makers;
}

// Commands of the record list's menus that are not run, each with its reason.
const SSkippedCmd kSkippedListCmds[] = {
    {ID_REGVIEW_EDIT_DELETE_RECORD, "deletes the sample record that later makers open; its question is a message box"},
    {ID_REGVIEW_EDIT_DELETE_MULTI, "deletes the sample records that later makers open; its question is a message box"},
};

// The record list's commands (the view's Edit, Find, Tag, Index, Configure, Form and Tools
// menus) in the animal list, its first record selected, as the user picks them.
std::vector<SDialogMaker> ListCommandMakers()
{
    std::vector<SDialogMaker> makers;
    // Unlike the two command loops above, this one takes a row as a whole: a row that covers
    // several IDs is left out entirely, so each remaining row stands for exactly one command and
    // row.nID is enough to name it.
    for (CCmdTable<CRegView> table : GetRegViewCmdTables())
        for (const SCmdRow<CRegView>& row : table) {
            // The saved searches' entries: none is saved in the sample database.
            if (row.GetLastID() != row.nID || IsSkipped(kSkippedListCmds, row.nID))
                continue;
            SDialogMaker maker;
            maker.name = "AnimalListCommand" + std::to_string(row.nID);
            maker.bCommand = true;
            // The factory and the ID are copied out of the row, so the maker does not depend on
            // the table's row once it is stored.
            const CmdMaker<CRegView> make = row.make;
            const UINT nID = row.nID;
            maker.make = [make, nID](Ctx& c) {
                // These commands act on the view, so here the result of ShowFirst matters: without
                // a view no command is built and the maker ends quietly. The view is fetched anew
                // in each maker, as an earlier command may have changed what is shown or selected.
                CRegView* pView = ShowFirst(c, breg_animals);
                if (std::unique_ptr<CCmdBase> pCmd = pView ? make(pView, nID) : nullptr)
                    pCmd->ExecuteIfEnabled();
            };
            makers.push_back(std::move(maker));
        }
    return makers;
}

}  // namespace

// The complete list of makers, in the order given below. Callers get a reference to one shared
// list that stays valid until the program ends.
const std::vector<SDialogMaker>& DialogMakers()
{
    // The function-local static is built on the first call and not at start-up, so kMakers, kKinds
    // and the skip tables are ready by then. Later calls return the same list and do not ask the
    // areas again.
    static const std::vector<SDialogMaker> all = [] {
        // The menu commands come last: their OK may change the sample records in bulk (Transfer
        // Field moves a field's values over the whole register), which the areas' makers build
        // their callers' objects from.
        std::vector<SDialogMaker> makers = kMakers;
        // The order of this list is the order of the result. The functions must all have one type
        // for the braces to form a list, so a new source of makers has to return its vector by
        // value like these. Each returned vector is a temporary that lives until its inner loop
        // ends, so its elements can be moved out; kMakers is const and is copied.
        for (auto more : {&FormsDialogMakers, &RecordDialogMakers, &ToolkitDialogMakers, &DocCommandMakers,
                          &KindCommandMakers, &ListCommandMakers, &FormTemplateMakers})
            for (SDialogMaker& m : more())
                makers.push_back(std::move(m));
        return makers;
    }();
    return all;
}

// Gathers the areas' exceptions in the same manner as DialogMakers gathers their makers: built
// once on the first call, then shared by reference.
const std::vector<SDialogException>& DialogExceptions()
{
    static const std::vector<SDialogException> all = [] {
        std::vector<SDialogException> exceptions;
        // Only the three areas contribute here; the makers built in this file add no exceptions of
        // their own. An area with nothing to except returns an empty vector and adds nothing.
        for (auto more : {&FormsDialogExceptions, &RecordDialogExceptions, &ToolkitDialogExceptions})
            for (SDialogException& e : more())
                exceptions.push_back(std::move(e));
        return exceptions;
    }();
    return all;
}
