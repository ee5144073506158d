// HTML pedigree pages saved for every animal of a herd, as Save Form As does one at a time: the
// "Basic Layout - 4 G" page of the HTML pedigree template expanded for the animal (field tokens
// as HTML text, bracket expressions, typesetter codes removed), cut into lines of at most 80
// characters and written to a file of its own (a new file renamed into place). Beside it the
// same bytes written with plain buffered writes, and the ratio. Goal: at least 1,000 files/s.
// Figures of build/ include the PV_ASSERT checks.
#include "platform/base/Folders.h"
#include "platform/base/TempFile.h"

#include "foundation/TextLines.h"

#include "forms/AncHtmlFormTemplate.h"
#include "forms/HtmlForm.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ANIMALS = 10000;
constexpr int FOUNDERS = 64;
constexpr double GOAL_FILES_PER_SECOND = 1000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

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

}  // namespace

int main(int argc, char** argv)
{
    // "--expand": the expansion alone, for profiling.
    const bool expandOnly = argc > 1 && std::string(argv[1]) == "--expand";
    std::printf("HTML pedigree pages: %d animals, \"Basic Layout - 4 G\", one file each\n", ANIMALS);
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
    const CString folder = GetPrivateTempFolder();

    // Expansion alone.
    auto start = std::chrono::steady_clock::now();
    size_t bytes = 0;
    for (int n : entries)
        bytes += size_t(ExpandHtmlFormText(animals, n, form.m_strHtml).GetLength());
    const double expandSeconds = Seconds(start);
    if (expandOnly) {
        std::printf("  expansion alone       %8.0f pages/s\n", double(entries.size()) / expandSeconds);
        return 0;
    }

    // Expanded, cut into lines and saved, file by file.
    std::vector<CString> pages;
    start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < entries.size(); ++i) {
        CStringArray lines;
        MakeHtmlFormLines(ExpandHtmlFormText(animals, entries[i], form.m_strHtml), lines);
        CString path;
        path.Format("%s/pedigree%zu.html", folder.GetString(), i);
        if (!WriteLinesToFile(lines, path, 9)) {
            std::printf("could not write %s\n", path.GetString());
            return 1;
        }
        if (i < 100) {
            CString all;
            for (INT_PTR k = 0; k < lines.GetSize(); ++k)
                all += lines[k] + "\r\n";
            pages.push_back(all);
        }
    }
    const double saveSeconds = Seconds(start);

    // The same bytes (the first hundred pages in turn) with plain buffered writes.
    start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < entries.size(); ++i) {
        char path[4096];
        std::snprintf(path, sizeof path, "%s/plain%zu.html", folder.GetString(), i);
        FILE* f = std::fopen(path, "wb");
        if (!f)
            return 1;
        const CString& page = pages[i % pages.size()];
        std::fwrite(page.GetString(), 1, size_t(page.GetLength()), f);
        std::fclose(f);
    }
    const double plainSeconds = Seconds(start);

    // Expanded and written through a new file renamed into place, without the syncs of the
    // program's saving: what the syncs cost.
    start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < entries.size(); ++i) {
        CStringArray lines;
        MakeHtmlFormLines(ExpandHtmlFormText(animals, entries[i], form.m_strHtml), lines);
        CString all;
        for (INT_PTR k = 0; k < lines.GetSize(); ++k)
            all += lines[k] + "\r\n";
        char path[4096], temp[4200];
        std::snprintf(path, sizeof path, "%s/unsynced%zu.html", folder.GetString(), i);
        std::snprintf(temp, sizeof temp, "%s.new", path);
        FILE* f = std::fopen(temp, "wb");
        if (!f)
            return 1;
        std::fwrite(all.GetString(), 1, size_t(all.GetLength()), f);
        std::fclose(f);
        if (std::rename(temp, path) != 0)
            return 1;
    }
    const double unsyncedSeconds = Seconds(start);
    for (size_t i = 0; i < entries.size(); ++i) {
        CString a, b;
        a.Format("%s/pedigree%zu.html", folder.GetString(), i);
        b.Format("%s/plain%zu.html", folder.GetString(), i);
        unlink(a.GetString());
        unlink(b.GetString());
        b.Format("%s/unsynced%zu.html", folder.GetString(), i);
        unlink(b.GetString());
    }

    const double files = double(entries.size());
    std::printf("  expansion alone       %8.0f pages/s  (%.0f bytes a page)\n", files / expandSeconds,
                double(bytes) / files);
    std::printf("  expanded and saved    %8.0f files/s  (goal >= %.0f)\n", files / saveSeconds, GOAL_FILES_PER_SECOND);
    std::printf("  same, without syncing %8.0f files/s\n", files / unsyncedSeconds);
    std::printf("  plain buffered writes %8.0f files/s\n", files / plainSeconds);
    std::printf("  ratio saved / plain   %8.2f\n", saveSeconds / plainSeconds);
    return 0;
}
