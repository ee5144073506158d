// The sweep's makers for the record kinds' own windows (trades, litter mates, breeds and titles, show classes), the genetics windows and the import and export windows.
#include "platform/base/FileSystem.h"

#include "resources/animal/ids/AnimalCommands.h"
#include "resources/lookup/ids/LookupDialogs.h"
#include "resources/mating/ids/MatingCommands.h"
#include "resources/safety/ids/SafetyCommands.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDocBatch.h"
#include "registers/EntIterator.h"
#include "registers/Reg.h"

#include "ui/MyDialog.h"

#include "breeding/BreedDoc.h"
#include "breeding/TitleDoc.h"
#include "breeding/document/OwnUsers.h"
#include "breeding/document/PvDoc.h"
#include "breeding/document/window/PvDocCmds.h"
#include "breeding/document/window/PvDocument.h"
#include "breeding/window/LookupEntDialog.h"
#include "exchange/import/ImportContext.h"
#include "exchange/layouts/TextLayouts.h"
#include "exchange/text/ImportTextItem.h"
#include "exchange/text/TextExportWriter.h"
#include "exchange/window/ImportTextFileLayoutDlg.h"
#include "exchange/window/TextImportDlgs.h"
#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"
#include "genetics/window/GeneticsTemplateDlg.h"
#include "genetics/window/GenotypeSelector.h"
#include "genetics/window/PopulationDefaultsSheet.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/window/AnimalTradeDlgs.h"
#include "records/mating/MatingEnt.h"
#include "records/mating/window/MatingCmds.h"
#include "records/showing/ShowingTool.h"
#include "records/showing/window/ClassEntsDlg.h"

#include "DialogMakers.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

using Ctx = SDialogSweepContext;

// ---- Trades ---------------------------------------------------------------------------------

// The first animal whose trade of this kind may be recorded, or null.
CAnimalEnt* TradableAnimal(Ctx& c, EAnimalTrade kind)
{
    CReg& animals = c.Reg(breg_animals);
    CEntIterator it = CEntIterator::All(&animals);
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next())
        if (auto* pAnimal = dynamic_cast<CAnimalEnt*>(animals.GetEnt(n)); pAnimal && CanRecordTradeOf(*pAnimal, kind))
            return pAnimal;
    return nullptr;
}

CString NameOrEmpty(CEnt& ent, EField field)
{
    return ent.IsFieldEmpty(field) ? CString() : ent.GetTextFieldVal(field);
}

// Record Purchase or Record Sale, as the animal's Tools menu runs it, with the database kept
// for the owner of the first sample animal that has one: that owner's animals may be sold, the
// others' bought. The own users are the user's settings; they are put back afterwards.
void RecordTrade(Ctx& c, EAnimalTrade kind)
{
    const std::vector<SOwnUser> before = GetOwnUsers();
    CReg& animals = c.Reg(breg_animals);
    CReg& contacts = c.Reg(breg_contacts);
    CEntIterator it = CEntIterator::All(&animals);
    for (int n = it.First(); n != ENTRY_NONE && GetOwnUsers().empty(); n = it.Next()) {
        const int nOwner = animals.GetEnt(n)->GetRefOrDefault(a_refcontact_owner, ENTRY_NONE);
        if (IsEntryNo(nOwner) && contacts.IsEntAllocated(nOwner)) {
            CEnt& owner = *contacts.GetEnt(nOwner);
            SetOwnUsers({{NameOrEmpty(owner, c_str_title), NameOrEmpty(owner, c_str_forename),
                          NameOrEmpty(owner, c_str_surname)}});
        }
    }
    if (CAnimalEnt* pAnimal = TradableAnimal(c, kind)) {
        if (kind == trade_sale)
            CAnimalEntSellCmd(pAnimal, ID_ANIMAL_RECORD_SALE).ExecuteIfEnabled();
        else
            CAnimalEntBuyCmd(pAnimal, ID_ANIMAL_RECORD_PURCHASE).ExecuteIfEnabled();
    }
    SetOwnUsers(before);
}

// ---- Litters and shows ------------------------------------------------------------------------

// A pup of the mating's litter, added as the litter window's Add adds one (with the litter's
// parents and date of birth): the sample animals hold none of the sample matings' litters.
void AddLitterMate(Ctx& c, CEnt& mating, const CDateYMD& born)
{
    static bool s_bAdded = false;
    if (s_bAdded)
        return;
    s_bAdded = true;
    CReg& animals = c.Reg(breg_animals);
    CRegDocBatch batch(&c.doc);
    CEnt* pPup = animals.NewEnt(nullptr, nullptr, 0, nullptr);
    if (!pPup)
        return;
    pPup->ApplyDefaultFieldValues();
    pPup->SetTextFieldVal(a_str_name, "Sweepwood Acorn");
    pPup->SetBOOLFieldVal(a_flag_male, FALSE);
    pPup->SetRefFieldVal(a_refanimal_father, mating.GetRefOrDefault(m_refanimal_father, ENTRY_NONE));
    pPup->SetRefFieldVal(a_refanimal_mother, mating.GetRefOrDefault(m_refanimal_mother, ENTRY_NONE));
    pPup->SetDateFieldVal(a_date_birth, born.m_year, born.m_month, born.m_day);
    animals.AddNewEnt(pPup);
    batch.Commit();
}

// The mating's Litter Mates command on the first sample mating whose litter has a complete date
// of birth (without one the command asks for the date first), its litter holding one pup.
void LitterMates(Ctx& c)
{
    CReg& matings = c.Reg(breg_matings);
    CEntIterator it = CEntIterator::All(&matings);
    for (int n = it.First(); n != ENTRY_NONE; n = it.Next()) {
        auto* pMating = dynamic_cast<CMatingEnt*>(matings.GetEnt(n));
        CDateYMD born;
        if (pMating && !pMating->IsFieldEmpty(m_date_birth))
            pMating->GetDateFieldVal(m_date_birth, born.m_year, born.m_month, born.m_day);
        if (born.IsComplete()) {
            AddLitterMate(c, *pMating, born);
            CMatingEntEditLitterMatesCmd(pMating, ID_MATING_LITTER_MATES).ExecuteIfEnabled();
            return;
        }
    }
}

// Class Entries as the show records tool opens it: the first class of the latest sample show.
void ClassEntries(Ctx& c)
{
    CReg& shows = c.Reg(breg_showings);
    const std::vector<CShowInfo> all = showtool::GatherShows(shows);
    const std::vector<CClassInfo> classes =
        all.empty() ? std::vector<CClassInfo>() : showtool::GatherClasses(shows, all.front());
    if (!classes.empty())
        Modal<CClassEntsDlg>(c.pParent, shows, all.front(), classes.front());
}

// ---- Breeds and titles ------------------------------------------------------------------------

// The record window of the first entry, as Update in Configure Breeds or Configure Titles opens
// it: on the copy of the data file that window works on.
void UpdateFirstLookupEntry(Ctx& c, CLookupDoc& copy, UINT nHelpId)
{
    CReg* pReg = copy.GetLookupReg();
    const int n = pReg ? CEntIterator::All(pReg).First() : ENTRY_NONE;
    CEnt* pCopy = n == ENTRY_NONE ? nullptr : pReg->BeginEditEnt(n);
    if (!pCopy)
        return;
    BOOL bModified = FALSE;
    RunLookupEntDialog(copy, pCopy, FALSE, &c.doc, c.pParent, copy.GetSingularTitle() + " Details", nHelpId,
                       &bModified);
    pReg->EndEditEnt(pCopy, FALSE);
}

// ---- Genetics ---------------------------------------------------------------------------------

// A configuration whose genotype choices fit one page: Select Genotype is then a dialog, not a
// sheet.
const char* const kOnePageGenes = "[genes Coat]\ngene A A, a\ngene E E, e\n"
                                  "[rules Colour]\nbaseon Coat\nA,- say agouti\na,a say self\ne,e say red\n"
                                  "selectgenotype genes label=Agouti choices=Agouti:AA|Carrier:Aa|Self:aa\n"
                                  "selectgenotype genes label=Extension choices=Full:EE|Carrier:Ee|Red:ee\n"
                                  "selectgenotype genotype\nselectgenotype phenotype\nselectgenotype assumedalleles\n";

// Select Genotype as the genetics window's Select button opens it, for a female.
void SelectGenotypeOnOnePage(Ctx& c)
{
    CString error;
    const std::unique_ptr<CGenomeSet> pSet = LoadGeneConfigurationText(kOnePageGenes, error);
    SelectGenotypeIn(c, pSet.get());
}

// The genetics window's "Select Standard Gene Configuration" button: from there the chooser
// comes up with whatever standard configurations load, even one.
void ChooseStandardGenes(Ctx& c)
{
    CGeneticsTemplateDlg chooser(&c.doc, c.pParent);
    chooser.m_bFromGeneticsDialog = TRUE;
    chooser.DoModal();
}

// ---- Text import and export layouts -----------------------------------------------------------

// An import column of the register's field as the layout window offers it.
std::unique_ptr<CImportTextItem> OfferedColumn(CReg& reg, EField field)
{
    CString text;
    text.Format("+;%d;%d;1;1;", static_cast<int>(field), static_cast<int>(FIELD_NONE));
    std::unique_ptr<CImportTextItem> pItem = CImportTextItem::Create(text, reg);
    if (pItem && pItem->m_pPrototype)
        pItem->m_strParams = pItem->m_pPrototype->GetDefaultImportParams(nullptr);
    return pItem;
}

// The column's window, as Add in the import layout window opens it for a fixed-width layout.
void EditColumn(Ctx& c, EField field)
{
    if (std::unique_ptr<CImportTextItem> pItem = OfferedColumn(c.Reg(breg_animals), field))
        EditImportTextItem(*pItem, TRUE, c.pParent);
}

// A delimited layout of the register's fields, as a user sets one up.
CImportTextFileLayout ImportLayout(CReg& reg, std::initializer_list<EField> fields)
{
    CImportTextFileLayout layout;
    for (EField field : fields)
        if (std::unique_ptr<CImportTextItem> pItem = OfferedColumn(reg, field))
            layout.m_columns.Add(pItem->ToString());
    layout.m_bIgnoreHeaderLine = 0;
    return layout;
}

// The import layout's properties, as the Text File Import Layouts list opens them.
void EditImportLayout(Ctx& c)
{
    CImportTextFileLayout layout = ImportLayout(c.Reg(breg_animals), {a_str_name, a_flag_male, a_date_birth});
    layout.EditProperties(c.pParent, "Animals", FALSE, &c.Reg(breg_animals), 0);
}

// The first export layout of the animals, as the Text File Export Layouts list opens it.
void EditExportLayout(Ctx& c)
{
    CReg& animals = c.Reg(breg_animals);
    CreateDefaultExportLayouts(animals);
    CConfigObjectMapMgr* pLayouts = animals.GetListManager(CReg::listExportLayouts);
    POSITION pos = pLayouts ? pLayouts->m_definitions.GetStartPosition() : nullptr;
    if (!pos)
        return;
    CString name, definition;
    pLayouts->m_definitions.GetNextAssoc(pos, name, definition);
    CExportTextFileLayout layout;
    if (layout.LoadFromString(definition))
        layout.EditProperties(c.pParent, name, FALSE, &animals, 0);
}

// A text import of one contact, confirmed record by record as the import options allow (as
// Import Records From Text File runs it on OK): the Importing window comes up for the record.
// A contact, not an animal: the analyses' population stays as it is.
void ImportOneContact(Ctx& c)
{
    const char* tmp = std::getenv("TMPDIR");
    const CString path = JoinPath(tmp ? tmp : "/tmp", "sweep-import.txt");
    // A name of its own each time: a record that matches one added before asks how to merge.
    static int s_nImport = 0;
    std::ofstream(path.GetString()) << "Sweepwood " << ++s_nImport << ",Bramble\n";
    CImportTextFileSettings settings;
    settings.m_strFileName = path;
    CImportRunOptions options;
    options.bAutomaticMode = FALSE;
    CString report;
    ImportTextWithLayout(c.doc, breg_contacts, settings,
                         ImportLayout(c.Reg(breg_contacts), {c_str_surname, c_str_forename}), options, c.pParent,
                         report);
    DeleteFile(path);
}

#define MAKER(Class, body)                                                                                             \
    {                                                                                                                  \
#Class, [](Ctx & c) { (void)c; body; }                                                                                 \
    }

}  // namespace

std::vector<SDialogMaker> RecordDialogMakers()
{
    return {
        MAKER(CAnimalEntBuyDlg, RecordTrade(c, trade_purchase)),
        MAKER(CAnimalEntSellDlg, RecordTrade(c, trade_sale)),
        MAKER(CAnimalEntLitterMatesDlg, LitterMates(c)),
        MAKER(CClassEntsDlg, ClassEntries(c)),
        MAKER(CBreedEntSheet,
              {
                  std::unique_ptr<CBreedDoc> pCopy = OpenBreedDatabaseCopy();
                  if (pCopy)
                      UpdateFirstLookupEntry(c, *pCopy, IDD_LOOKUP_ENTS_BREEDS);
              }),
        MAKER(CTitleEntDlg,
              {
                  std::unique_ptr<CTitleDoc> pCopy = OpenTitleDatabaseCopy();
                  if (pCopy)
                      UpdateFirstLookupEntry(c, *pCopy, IDD_LOOKUP_ENTS_TITLES);
              }),
        MAKER(CGenotypeSelectDlg, SelectGenotypeOnOnePage(c)),
        MAKER(CGeneticsTemplateDlg, ChooseStandardGenes(c)),
        // The genetics window's "Background Population Defaults..." button.
        MAKER(CGeneticsPopulationDefaultsSheet,
              {
                  ReloadGeneConfiguration(TRUE, FALSE);
                  RunPopulationDefaultsSheet(c.pParent);
              }),
        MAKER(CExportTextFileLayoutDlg, EditExportLayout(c)),
        MAKER(CImportTextFileLayoutDlg, EditImportLayout(c)),
        MAKER(CImportTextItemDlg, EditColumn(c, a_currency_saleprice)),
        MAKER(CImportTextItemDlg_BOOL, EditColumn(c, a_flag_male)),
        MAKER(CImportTextItemDlg_Date, EditColumn(c, a_date_birth)),
        MAKER(CImportTextItemDlg_Text, EditColumn(c, a_str_name)),
        MAKER(CImportingDlg, ImportOneContact(c)),
        // The Database menu's Database Locator, registered with the database's commands at start.
        MAKER(CLocateDatabaseDlg,
              {
                  if (CPvDocument* pDocument = GetOpenPvDocument())
                      if (std::unique_ptr<CCmdBase> pCmd = NewPvDocCmd(*pDocument, ID_PVDOC_LOCATE_DATABASE))
                          pCmd->ExecuteIfEnabled();
              }),
    };
}

#undef MAKER

std::vector<SDialogException> RecordDialogExceptions()
{
    return {};
}
