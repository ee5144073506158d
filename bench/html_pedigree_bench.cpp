// HTML pedigree pages saved for every animal of a herd, as Save Form As does one at a time: the
// "Basic Layout - 4 G" page of the HTML pedigree template expanded for the animal (field tokens
// as HTML text, bracket expressions, typesetter codes removed), cut into lines of at most 80
// characters and written to a file of its own through the program's line writer (a new file
// renamed into place). Beside it the same bytes written with plain buffered writes, and the
// ratio; and, for a share of the files, the same save with the file and its folder synced, which
// the line writer leaves out for pages that can be made again. Each figure is the median of three
// rounds. Goal: the files a second of the last stage, 1,193, within 10% (at least 1,074 files/s),
// printed with ✓ or MISSED beside it. Figures of build/ include the PV_ASSERT checks. The files go
// to a scratch folder in $TMPDIR (else /tmp), removed at the end.
//
// "--expand" times the expansion alone (for a profiler).
#include "platform/base/TempFile.h"

#include "foundation/FileKinds.h"
#include "foundation/TermTables.h"
#include "foundation/TextLines.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/HtmlForm.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ANIMALS = 10000;
constexpr int FOUNDERS = 64;
constexpr int ROUNDS = 3;
constexpr int SYNCED_FILES = 1000;  // the synced save is slow; a share of the herd shows its cost
constexpr double LAST_STAGE_FILES_PER_SECOND = 1193;
constexpr double GOAL_FILES_PER_SECOND = LAST_STAGE_FILES_PER_SECOND * 0.9;  // within 10% of it

// A herd in which every animal after the founders has a father and a mother from before it,
// so that most 4-generation pedigrees are full. Names hold the characters HTML escapes.
std::vector<int> BuildHerd(CAnimalTestDoc& doc)
{
    std::vector<SAnimal> animals;
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % 0x7FFFFF);
    };
    for (int i = 0; i < ANIMALS; ++i) {
        SAnimal a;
        a.name.Format("%s & Sons' \"Best\" <%d>", i % 2 ? "Clover" : "Apricot", i);
        a.sex = i % 2 ? sex_female : sex_male;
        if (i >= FOUNDERS) {
            // Parents of the right sex among the animals before this one.
            a.father = -(2 * (next() % (i / 2)) + 1);
            a.mother = -(2 * (next() % (i / 2)) + 2);
        }
        animals.push_back(a);
    }
    return AddAnimals(doc, animals);
}

CString JoinLines(const CStringArray& lines)
{
    CString all;
    for (INT_PTR k = 0; k < lines.GetSize(); ++k) {
        all += lines[k];
        all += "\r\n";
    }
    return all;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    remove(path);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool expandOnly = argc > 1 && std::string(argv[1]) == "--expand";
    const char* tmp = std::getenv("TMPDIR");
    std::string folderTemplate = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/pedivar-html-bench-XXXXXX";
    if (!mkdtemp(folderTemplate.data()))
        return 1;
    const char* scratch = folderTemplate.c_str();
    // The scratch folder goes with everything in it, whichever way the program ends below.
    struct CScratch {
        const char* path;
        ~CScratch() { nftw(path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }
    } removeAtEnd{scratch};
    setenv("XDG_CONFIG_HOME", scratch, 1);
    setenv("XDG_DATA_HOME", scratch, 1);
    setenv("TMPDIR", scratch, 1);
    LoadDefaultTerminology(scratch);
    const CString folder = scratch;

    std::printf("HTML pedigree pages: %d animals, \"Basic Layout - 4 G\", one file each; medians of %d rounds\n",
                ANIMALS, ROUNDS);
    benchfigures::PrintLoadAverage("before");
    CAnimalTestDoc doc;
    const std::vector<int> entries = BuildHerd(doc);
    CReg& animals = doc.Animals();

    CAncHtmlFormTemplate tmpl(104, 2, "HTML Pedigree");
    const std::unique_ptr<CFormTemplateData> choice = tmpl.CreateChoice(CString(), -1);
    CString definition;
    int number = 0;
    tmpl.GenerateFormDefinition(0, &animals, *choice, definition, number, "4");
    CHtmlForm form;
    if (!form.LoadFromString(definition)) {
        std::printf("the form did not read\n");
        return 1;
    }
    auto pathOf = [&](const char* stem, size_t i) {
        CString path;
        path.Format("%s/%s%zu.html", folder.GetString(), stem, i);
        return path;
    };

    size_t bytes = 0;
    const double expandSeconds = benchfigures::MedianSeconds(ROUNDS, [&] {
        bytes = 0;
        for (int n : entries)
            bytes += size_t(ExpandHtmlFormText(animals, n, form.m_strHtml).GetLength());
    });
    const double files = double(entries.size());
    if (expandOnly) {
        std::printf("  expansion alone       %8.0f pages/s\n", files / expandSeconds);
        return 0;
    }

    // Expanded, cut into lines and saved through the program's line writer, file by file.
    bool failed = false;
    const double saveSeconds = benchfigures::MedianSeconds(ROUNDS, [&] {
        for (size_t i = 0; i < entries.size() && !failed; ++i) {
            CStringArray lines;
            MakeHtmlFormLines(ExpandHtmlFormText(animals, entries[i], form.m_strHtml), lines);
            failed = !WriteLinesToFile(lines, pathOf("pedigree", i), FILEKIND_HTML);
        }
    });
    if (failed) {
        std::printf("a page could not be written\n");
        return 1;
    }

    // The same, with the file and its folder synced before and after the rename.
    const double syncedSeconds = benchfigures::MedianSeconds(ROUNDS, [&] {
        for (size_t i = 0; i < SYNCED_FILES && i < entries.size(); ++i) {
            CStringArray lines;
            MakeHtmlFormLines(ExpandHtmlFormText(animals, entries[i], form.m_strHtml), lines);
            const CString all = JoinLines(lines);
            CSaveTempFile file;
            file.Create(pathOf("synced", i));
            file.GetFile().Write(all.GetString(), UINT(all.GetLength()));
            file.CommitReplace(pathOf("synced", i));
        }
    });

    // The bytes of the first hundred pages in turn, with plain buffered writes.
    std::vector<CString> pages;
    for (size_t i = 0; i < 100 && i < entries.size(); ++i) {
        CStringArray lines;
        MakeHtmlFormLines(ExpandHtmlFormText(animals, entries[i], form.m_strHtml), lines);
        pages.push_back(JoinLines(lines));
    }
    const double plainSeconds = benchfigures::MedianSeconds(ROUNDS, [&] {
        for (size_t i = 0; i < entries.size() && !failed; ++i) {
            FILE* f = std::fopen(pathOf("plain", i).GetString(), "wb");
            failed = !f;
            if (!f)
                break;
            const CString& page = pages[i % pages.size()];
            std::fwrite(page.GetString(), 1, size_t(page.GetLength()), f);
            std::fclose(f);
        }
    });

    const double synced = double(std::min<size_t>(SYNCED_FILES, entries.size()));
    std::printf("  expansion alone       %8.0f pages/s  (%.0f bytes a page)\n", files / expandSeconds,
                double(bytes) / files);
    const double savedPerSecond = files / saveSeconds;
    std::printf("  expanded and saved    %8.0f files/s  (%.2f s for %d files; %.2f of the last stage's %.0f files/s, "
                "goal within 10%%: >= %.0f files/s) %s\n",
                savedPerSecond, saveSeconds, ANIMALS, savedPerSecond / LAST_STAGE_FILES_PER_SECOND,
                LAST_STAGE_FILES_PER_SECOND, GOAL_FILES_PER_SECOND,
                benchfigures::GoalMark(savedPerSecond >= GOAL_FILES_PER_SECOND));
    std::printf("  same, synced          %8.0f files/s  (%d files)\n", synced / syncedSeconds, int(synced));
    std::printf("  plain buffered writes %8.0f files/s  (%.2f s)\n", files / plainSeconds, plainSeconds);
    std::printf("  ratio saved / plain   %8.2f\n", saveSeconds / plainSeconds);
    benchfigures::PrintLoadAverage("after");
    return 0;
}
