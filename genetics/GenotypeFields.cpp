// Genotypes in record fields: reading a record's genotype, writing one back, and checking the
// record's descriptive fields against what the configuration implies.
#include "foundation/StringUtil.h"

#include "genetics/GeneticsRecords.h"
#include "genetics/Genome.h"
#include "genetics/GenotypeCondition.h"

#include <algorithm>

// Succeeds only for a record that belongs to this genes section, has a genotype text and a known
// sex, and passes sexFilter, where SEX_UNKNOWN lets both sexes through. On FALSE the genotype is
// empty and sexOut is untouched.
BOOL CGenome::GetRecordGenotype(const CGeneticsRecords& records, int entry, int sexFilter, BOOL addAssumed,
                                CAllelePairList& genotype, int* sexOut) const
{
    genotype.RemoveAll();
    if (!IsEntryNo(entry) || !m_owner)
        return FALSE;
    const CGenome* section = m_owner->FindGenomeFor(records, entry);
    // The text is parsed against the genes of this section, so a record whose section takes its
    // genes from elsewhere must not get that far.
    if (!section || section->ResolveGenesSection() != this)
        return FALSE;
    const CString text = records.GetGenotypeText(entry);
    const int sex = records.GetSex(entry);
    if (text.IsEmpty() || (sex != SEX_FEMALE && sex != SEX_MALE) || (sexFilter != SEX_UNKNOWN && sex != sexFilter))
        return FALSE;
    if (!genotype.Parse(text, *this, sex, 0).IsEmpty()) {
        // Keeps pairs read before the error from reaching the caller.
        genotype.RemoveAll();
        return FALSE;
    }
    if (addAssumed)
        AddAssumedAlleles(genotype, sex);
    if (sexOut)
        *sexOut = sex;
    return TRUE;
}

void CGenome::GenotypeToFieldTexts(const CAllelePairList& genotype, CGeneticsRecords& records, int entry, int sex) const
{
    std::vector<EField> fields;
    records.GetGenotypeFields(fields);
    // Parallel to fields: texts[n] gathers the pairs of all genes whose category is fields[n].
    // Pairs of unknown genes, or of a category without a field, are left out.
    std::vector<CString> texts(fields.size());
    for (int i = 0; i < genotype.GetCount(); ++i) {
        const CAllelePair& pair = genotype[i];
        const CGene* g = GetGene(pair.gene);
        if (!g)
            continue;
        const auto it = std::find(fields.begin(), fields.end(), g->category);
        if (it == fields.end())
            continue;
        AppendWithSpace(texts[static_cast<size_t>(it - fields.begin())],
                        pair.ToText(*this, sex == SEX_UNKNOWN ? TextShowAbsent : 0));
    }
    // Fields that received no pair are set as well, with an empty text, so that no earlier
    // genotype stays behind in them.
    for (size_t f = 0; f < fields.size(); ++f)
        records.SetFieldTextOrNull(entry, fields[f], texts[f]);
}

void CGenome::CheckGenotypeFields(const CString& genotypeText, const CGeneticsRecords& records, int entry, int sex,
                                  CStringArray& problems, CStringArray* confirmed) const
{
    problems.RemoveAll();
    if (confirmed)
        confirmed->RemoveAll();
    const CGenome* genes = ResolveGenesSection();
    if (!genes)
        return;
    CAllelePairList genotype;
    // An empty text is no error: the check goes on with the assumed alleles alone. A text that
    // can't be parsed gives a single problem and ends the check.
    if (!genotypeText.IsEmpty()) {
        const CString e = genotype.Parse(genotypeText, *genes, sex, 0);
        if (!e.IsEmpty()) {
            problems.Add("E" + e);
            return;
        }
    }
    AddAssumedAlleles(genotype, sex);
    std::vector<EField> fields;
    std::vector<CString> values;
    auto collect = [&](EField f, const CString& v) {
        fields.push_back(f);
        values.push_back(v);
    };
    for (const CGeneRule& rule : m_rules) {
        // A rule without a condition applies to every genotype.
        if (rule.kind != RULE_IMPLIES || (rule.condition && !rule.condition->Test(genotype, *this)))
            continue;
        if (records.HasBreedLookup()) {
            // With a breed lookup, the rule's own field and text serve only as the key, and the
            // linked fields are collected instead. If the fetch fails, the rule adds nothing.
            std::vector<EField> linked;
            std::vector<CString> linkedValues;
            if (records.FetchBreedFields(rule.field, rule.text, linked, linkedValues))
                for (size_t i = 0; i < linked.size(); ++i)
                    collect(linked[i], linkedValues[i]);
        } else {
            collect(rule.field, rule.text);
        }
    }
    // The last value collected for a field counts; empty ones are dropped.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (values[i].IsEmpty())
            continue;
        // Only a later value that isn't empty replaces this one: from "x", "" and "y" for one
        // field, "y" remains; from "x" and "", "x" does.
        bool later = false;
        for (size_t k = i + 1; k < fields.size() && !later; ++k)
            later = fields[k] == fields[i] && !values[k].IsEmpty();
        if (later)
            continue;
        const CString label = records.GetFieldLongLabel(fields[i]);
        CString have;
        records.GetFieldText(entry, fields[i], have);
        if (have.CompareNoCase(values[i]) == 0) {
            if (confirmed)
                confirmed->Add(label);
            continue;
        }
        CString line;
        if (have.IsEmpty())
            line.Format("E%s field is empty, but the gene configuration suggests it should be '%s'", label, values[i]);
        else
            line.Format("E%s field is '%s', but the gene configuration suggests it should be '%s'", label, have,
                        values[i]);
        problems.Add(line);
    }
}
