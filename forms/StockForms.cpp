// The stock forms of every kind: a kind's table of built-in document forms, resolved against the
// program's folder once a run and handed to the kind's configuration.
#include "forms/StockForms.h"

#include "platform/base/Folders.h"

#include "foundation/StringUtil.h"

#include "database/EntConfig.h"
#include "database/FormTemplate.h"

#include "forms/DocForm.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// The resolved table of one kind and program folder, kept for the run: the configuration holds
// pointers into it.
struct SStockTable {
    // These strings own the characters that the pointer lists below point at. They must stay
    // unchanged and in place once the pointers are taken, as the configuration goes on reading
    // through them.
    std::vector<CString> names, definitions, lookupNames;
    std::vector<LPCTSTR> namePtrs, definitionPtrs, lookupPtrs;
    std::vector<int> ids, formKinds;
    std::vector<DWORD> flags;
};

// The key is the folder and the entry function alone. The count and the definition function are
// read only when the table is first built, so a kind must pass the same ones each time.
const SStockTable& GetStockTable(const CString& folder, int count, StockFormEntryFn entry,
                                 StockFormDefinitionFn definition)
{
    static std::mutex s_lock;
    static std::map<std::pair<CString, StockFormEntryFn>, std::unique_ptr<SStockTable>> s_tables;
    std::lock_guard<std::mutex> guard(s_lock);
    // Looking up a new key inserts an empty slot. If the build below throws, the slot stays null
    // and the next call builds again.
    auto& slot = s_tables[{folder, entry}];
    if (slot)
        return *slot;
    auto table = std::make_unique<SStockTable>();
    for (int n = 0; n < count; ++n) {
        const CStockFormEntry& e = entry(n);
        table->names.push_back(e.m_pszName);
        table->lookupNames.push_back(e.m_pszLookupName ? e.m_pszLookupName : e.m_pszName);
        table->definitions.push_back(ResolveStockFormDefinition(definition(n), folder));
        table->ids.push_back(e.m_nTemplateKind);
        table->formKinds.push_back(FORMTYPE_DOCUMENT);
        table->flags.push_back(e.m_dwFlags);
    }
    // The lists end with a null name.
    for (int n = 0; n < count; ++n) {
        // Pointers are taken in a second pass, when the string lists have stopped growing: a
        // growing vector moves its strings, and pointers should not be taken from elements that
        // may still move.
        table->namePtrs.push_back(table->names[size_t(n)]);
        table->definitionPtrs.push_back(table->definitions[size_t(n)]);
        table->lookupPtrs.push_back(table->lookupNames[size_t(n)]);
    }
    table->namePtrs.push_back(nullptr);
    table->definitionPtrs.push_back(nullptr);
    table->lookupPtrs.push_back(nullptr);
    // The number lists get a closing entry too, so all six lists stay the same length: 3 forms
    // give 4 entries in each.
    table->ids.push_back(0);
    table->formKinds.push_back(-1);
    table->flags.push_back(0);
    slot = std::move(table);
    return *slot;
}

// Relative to the folder: not empty, not from the root, no drive letter.
bool IsStockRelativePath(const CString& path)
{
    // "pics\a.bmp" passes, while "C:\a.bmp", "\\server\a.bmp", "/a.bmp" and an empty path do not.
    // The length test guards the look at the second character.
    return !path.IsEmpty() && path[0] != '\\' && path[0] != '/' && !(path.GetLength() >= 2 && path[1] == ':');
}

}  // namespace

CString ResolveStockFormDefinition(const CString& definition, LPCTSTR folder)
{
    CDocForm form;
    if (!form.LoadFromString(definition))
        return definition;
    // A reference, so the new path lands in the form itself and is part of what is written below.
    CString& file = form.m_data.m_wmFile;
    if (IsStockRelativePath(file))
        file = AppendPath(folder, file);
    for (int i = 0; i < form.GetBoxCount(); ++i)
        form.GetBox(i)->ResolveRelativePaths(folder);
    return form.SaveToString();
}

void SetKindStockForms(CEntConfig& config, int count, StockFormEntryFn entry, StockFormDefinitionFn definition)
{
    const SStockTable& table = GetStockTable(GetProgramArtworkFolder(), count, entry, definition);
    config.SetKindPointers(table.namePtrs.data(), table.definitionPtrs.data(), table.ids.data(), table.formKinds.data(),
                           table.lookupPtrs.data(), table.flags.data());
}

namespace {
// The item is the first argument of the InbreedingCoefficient token. The order of the table is the
// order of printing, not that of the item numbers.
struct SResultLine {
    const char* label;
    const char* capitalised;  // the label of the four-column form
    int item;
};
const SResultLine kResultLines[] = {
    {"Inbreeding Coefficient(F)", "Inbreeding Coefficient(F)", 0},
    {"Rate of inbreeding", "Rate of Inbreeding", 10},
    {"Loss of heterozygosity", "Loss of Heterozygosity", 11},
    {"Generations found", "Generations found", 1},
    {"Full generations found", "Full generations found", 2},
    {"Theoretical max. ancestors", "Theoretical max. ancestors", 3},
    {"Total ancestors found", "Total ancestors found", 4},
    {"Unique ancestors", "Unique ancestors", 5},
    {"Common ancestors", "Common ancestors", 6},
    {"Duplicate ancestors", "Duplicate ancestors", 7},
    {"CPU time to calculate F", "CPU time to calculate F", 8},
};
}  // namespace

// For 8 generations the second table row becomes "[e,{b+}[mRate of
// inbreeding]:{t}{b-}%,[m<InbreedingCoefficient,10,8>]]": the doubled percent sign leaves one for
// the bracket expression.
CString InbreedingResultLines(int generations)
{
    CString text, line;
    line.Format("{b+}[mMax generations]:{t}{b-}%d\r\n", generations);
    text += line;
    for (const SResultLine& r : kResultLines) {
        line.Format("[e,{b+}[m%s]:{t}{b-}%%,[m<InbreedingCoefficient,%d,%d>]]\r\n", r.label, r.item, generations);
        text += line;
    }
    // Item 9 has no row in the table, because it is added here after the labelled results.
    line.Format("\r\n<InbreedingCoefficient,9,%d>", generations);
    return text + line;
}

CString InbreedingResultColumns()
{
    CString text, line;
    for (const SResultLine& r : kResultLines) {
        // The item number is passed four times, once for each column's token. A new column needs a
        // token in the format and one more argument.
        line.Format("[e,{b+}[m%s]:{t}{b-}%%,[m<InbreedingCoefficient,%d,8>{t}<InbreedingCoefficient,%d,16>{t}"
                    "<InbreedingCoefficient,%d,24>{t}<InbreedingCoefficient,%d,32>]]\r\n",
                    r.capitalised, r.item, r.item, r.item, r.item);
        text += line;
    }
    // The note on "!E" names each column that shows it.
    return text + "\r\n<InbreedingCoefficient,9,32,0,8,16,24>";
}
