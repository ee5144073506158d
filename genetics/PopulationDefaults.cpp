/*
 * Keeps allele frequencies and polygene defaults in memory, moves them to and from a text file,
 * and pushes them into a genome set as overrides. Entries live in two pairs of parallel vectors,
 * where one index joins a code or gene number to its value. The file holds names instead of
 * numbers, so loading and saving both need the set's sections to translate. Loading leaves the set
 * unchanged; the values take effect there through ApplyPopulationDefaults.
 */
#include "genetics/PopulationDefaults.h"

#include "platform/base/Exceptions.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"

#include "foundation/FileKinds.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtil.h"

#include "genetics/GeneConfigLoader.h"
#include "genetics/Genome.h"

#include <cstddef>

void CGeneticsPopulationDefaultsData::Clear()
{
    alleleCodes.clear();
    alleleFrequencies.clear();
    polygeneGenes.clear();
    polygeneDefaults.clear();
}

void CGeneticsPopulationDefaultsData::SetAlleleFrequency(int code, double fraction)
{
    // A code already present is overwritten in place, so it keeps its position and is held once; a
    // new code goes to the end of both vectors.
    for (size_t i = 0; i < alleleCodes.size(); ++i) {
        if (alleleCodes[i] == code) {
            alleleFrequencies[i] = fraction;
            return;
        }
    }
    alleleCodes.push_back(code);
    alleleFrequencies.push_back(fraction);
}

void CGeneticsPopulationDefaultsData::SetPolygeneDefault(int gene, double value)
{
    for (size_t i = 0; i < polygeneGenes.size(); ++i) {
        if (polygeneGenes[i] == gene) {
            polygeneDefaults[i] = value;
            return;
        }
    }
    polygeneGenes.push_back(gene);
    polygeneDefaults.push_back(value);
}

BOOL CGeneticsPopulationDefaultsData::GetAlleleFrequency(int code, double& fraction) const
{
    // When the code is absent, fraction is left untouched, so a caller can preset a fallback.
    for (size_t i = 0; i < alleleCodes.size(); ++i) {
        if (alleleCodes[i] == code) {
            fraction = alleleFrequencies[i];
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CGeneticsPopulationDefaultsData::GetPolygeneDefault(int gene, double& value) const
{
    for (size_t i = 0; i < polygeneGenes.size(); ++i) {
        if (polygeneGenes[i] == gene) {
            value = polygeneDefaults[i];
            return TRUE;
        }
    }
    return FALSE;
}

void CGeneticsPopulationDefaultsData::RemoveAlleleFrequency(int code)
{
    for (size_t i = 0; i < alleleCodes.size(); ++i) {
        if (alleleCodes[i] == code) {
            // Both vectors lose the same index, or later codes would pair with the wrong
            // frequency: removing 7 from codes {3, 7, 9} leaves {3, 9} with the first and third
            // frequencies.
            alleleCodes.erase(alleleCodes.begin() + static_cast<std::ptrdiff_t>(i));
            alleleFrequencies.erase(alleleFrequencies.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CGeneticsPopulationDefaultsData::RemovePolygeneDefault(int gene)
{
    for (size_t i = 0; i < polygeneGenes.size(); ++i) {
        if (polygeneGenes[i] == gene) {
            polygeneGenes.erase(polygeneGenes.begin() + static_cast<std::ptrdiff_t>(i));
            polygeneDefaults.erase(polygeneDefaults.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

CString GetPopulationDefaultsFile()
{
    return AppendPath(GetDataFolder(), GENETICS_DEFAULTS_FILE);
}

void LoadPopulationDefaults(CGeneticsPopulationDefaultsData& data, const CGenomeSet& set)
{
    // Cleared before the file is read, so an early return leaves the data empty and not holding
    // earlier entries.
    data.Clear();
    CStringArray lines;
    CString error;
    const CString path = GetPopulationDefaultsFile();
    if (!FileExists(path) || !ReadTextFileLines(path, FILEKIND_TEXT, lines, error))
        return;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        if (line.IsEmpty() || line[0] == '#')
            continue;
        CStringArray words;
        SplitString(line, words, ' ', 0, 0, '(', ')');
        if (words.GetSize() != 3)
            continue;
        double number = 0;
        if (!StrToDouble(words[2], number))
            continue;
        if (words[0].CompareNoCase("alleledistribution") == 0) {
            // The first section that knows the symbol as part of a non-polygenic gene gives the
            // code; the loop then ends because code is no longer negative.
            int code = -1;
            for (int s = 0; s < set.GetGenomeCount() && code < 0; ++s) {
                const CGenome& section = *set.GetGenome(s);
                CString e;
                const int c = section.LookupSymbol(words[1], 0, e);
                const CGene* g = c > 0 ? section.GetGeneOfSymbol(c) : nullptr;
                if (g && !g->isPolygenic)
                    code = c;
            }
            // The file holds percent, memory holds fractions: 25 is stored as 0.25. The 5e-6
            // margin lets 100.000001 through, unclamped. A repeated symbol overwrites the earlier
            // value, so the last line wins.
            if (code > 0 && number > -5e-6 && number - 100 < 5e-6)
                data.SetAlleleFrequency(code, number / 100);
        } else if (words[0].CompareNoCase("polygenedefault") == 0) {
            for (int s = 0; s < set.GetGenomeCount(); ++s) {
                const CGenome& section = *set.GetGenome(s);
                const int g = section.FindGeneIndex(words[1]);
                if (g && section.GetGene(g)->isPolygenic) {
                    data.SetPolygeneDefault(g, number);
                    break;
                }
            }
        }
    }
}

BOOL SavePopulationDefaults(const CGeneticsPopulationDefaultsData& data, const CGenomeSet& set, CString* error)
{
    CStringArray lines;
    for (size_t i = 0; i < data.alleleCodes.size(); ++i) {
        for (int s = 0; s < set.GetGenomeCount(); ++s) {
            const CGenome& section = *set.GetGenome(s);
            // Codes count from 1, so the first section with enough symbols supplies the name, and
            // the break keeps it to one line per entry.
            if (data.alleleCodes[i] <= section.GetSymbolCount()) {
                CString line;
                line.Format("alleledistribution %s %s", section.GetSymbolText(data.alleleCodes[i], TRUE),
                            DoubleToStr(data.alleleFrequencies[i] * 100, 0));
                lines.Add(line);
                break;
            }
        }
    }
    for (size_t i = 0; i < data.polygeneGenes.size(); ++i) {
        for (int s = 0; s < set.GetGenomeCount(); ++s) {
            const CGenome& section = *set.GetGenome(s);
            if (data.polygeneGenes[i] <= section.GetGeneCount()) {
                CString line;
                line.Format("polygenedefault %s %s", section.GetGeneName(data.polygeneGenes[i]),
                            DoubleToStr(data.polygeneDefaults[i], 0));
                lines.Add(line);
                break;
            }
        }
    }
    const CString path = GetPopulationDefaultsFile();
    // An old file has to go when no line was produced, or the next load would bring its entries
    // back.
    if (lines.GetSize() == 0) {
        if (FileExists(path))
            DeleteFile(path);
        return TRUE;
    }
    try {
        // The text goes to a temporary file, and the real path is replaced only after the write
        // has returned; an exception before that skips the replacement.
        CSaveTempFile file;
        file.Create(path);
        CString text = JoinStrings(lines, "\n") + "\n";
        file.GetFile().Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        file.CommitReplace(path);
    } catch (const CException&) {
        if (error)
            error->Format("Failed to write to file %s", path);
        return FALSE;
    }
    return TRUE;
}

void ApplyPopulationDefaults(const CGeneticsPopulationDefaultsData& data, CGenomeSet& set)
{
    for (int s = 0; s < set.GetGenomeCount(); ++s) {
        CGenome& section = *set.GetGenome(s);
        // Clearing comes first so that an entry since removed from the data does not linger as an
        // override. Codes and genes both count from 1, hence the inclusive upper bounds.
        for (int code = 1; code <= section.GetSymbolCount(); ++code)
            section.SetAlleleFrequencyOverride(code, FALSE, 0);
        for (int g = 1; g <= section.GetGeneCount(); ++g)
            section.SetPolygeneDefaultOverride(g, FALSE, 0);
        for (size_t i = 0; i < data.alleleCodes.size(); ++i)
            if (data.alleleCodes[i] <= section.GetSymbolCount())
                section.SetAlleleFrequencyOverride(data.alleleCodes[i], TRUE, data.alleleFrequencies[i]);
        for (size_t i = 0; i < data.polygeneGenes.size(); ++i)
            section.SetPolygeneDefaultOverride(data.polygeneGenes[i], TRUE, data.polygeneDefaults[i]);
    }
}
