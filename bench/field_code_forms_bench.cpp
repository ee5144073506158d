// The descendants field code of a printed form, <Descendants,Name,10>, for a founder with
// 100,000 descendants in ten generations (each generation's animals the children of a male and
// a female of the one before, so that most are reached along several lines), expanded as a
// form expands it, beside a plain propagation of the line counts over in-memory child lists
// (the work the field code cannot do without); each the median of three rounds. Run in build/
// the figures include the PV_ASSERT checks.
#include "platform/base/MessageBox.h"

#include "foundation/ConfigObjectMapMgr.h"

#include "database/RegDoc.h"
#include "database/RegDocBatch.h"
#include "registers/Reg.h"

#include "forms/FieldCodeListings.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/contact/ContactEnt.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {
constexpr int kGenerations = 10;
constexpr int kPerGeneration = 10000;
constexpr int kFounderMates = 100;
constexpr double kGoalMs = 3000;

constexpr int kRounds = 3;

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

class CBenchDoc : public CRegDoc {
public:
    CBenchDoc()
    {
        for (CEntConfig* pConfig : {&GetContactEntConfig(), &GetAnimalEntConfig()}) {
            auto* pReg = new CReg;
            pReg->Init(this, pConfig);
            for (int k = 0; k < CReg::nListManagers; ++k)
                pReg->AddListManager(new CConfigObjectMapMgr);
        }
        NotifyEntKinds();
    }
};
}  // namespace

int main()
{
    CMessageBoxScript quiet;
    benchfigures::PrintLoadAverage("before");
    InstallFieldCodeListings();
    CBenchDoc doc;
    CReg& animals = *doc.GetReg(breg_animals);
    std::mt19937 random(83);
    std::vector<int> fathers, mothers;  // by entry, for the plain propagation
    auto remember = [&](int entry, int father, int mother) {
        if (size_t(entry) >= fathers.size()) {
            fathers.resize(size_t(entry) + 1, -1);
            mothers.resize(size_t(entry) + 1, -1);
        }
        fathers[size_t(entry)] = father;
        mothers[size_t(entry)] = mother;
    };
    auto start = std::chrono::steady_clock::now();
    int founder = 0;
    {
        CRegDocBatch batch(&doc, changes_bulk);
        auto add = [&](const CString& name, bool bMale, int father, int mother, int year) {
            CEnt* e = animals.NewEnt();
            e->SetTextFieldVal(a_str_name, name);
            e->SetBOOLFieldVal(a_flag_male, bMale);
            e->SetDateFieldVal(a_date_birth, year, 1 + int(random() % 12), 1 + int(random() % 28));
            if (father >= 0)
                e->SetRefFieldVal(a_refanimal_father, father);
            if (mother >= 0)
                e->SetRefFieldVal(a_refanimal_mother, mother);
            const int n = e->GetEntryNo();
            animals.AddNewEnt(e);
            remember(n, father, mother);
            return n;
        };
        founder = add("Founder", true, -1, -1, 1990);
        std::vector<int> mates, males, females;
        for (int i = 0; i < kFounderMates; ++i) {
            CString name;
            name.Format("Mate %03d", i);
            mates.push_back(add(name, false, -1, -1, 1990));
        }
        for (int g = 1; g <= kGenerations; ++g) {
            std::vector<int> sons, daughters;
            for (int i = 0; i < kPerGeneration; ++i) {
                const bool bMale = random() % 2 == 0;
                int father = founder, mother = mates[size_t(i) % mates.size()];
                if (g > 1) {
                    father = males[random() % males.size()];
                    mother = females[random() % females.size()];
                }
                CString name;
                name.Format("Descendant %06u", unsigned(random() % 1000000));
                (bMale ? sons : daughters).push_back(add(name, bMale, father, mother, 1990 + g));
            }
            males.swap(sons);
            females.swap(daughters);
        }
        batch.End(changes_commit, 0, 0);
    }
    std::printf("founder with %d descendants in %d generations made in %.0f ms\n", kGenerations * kPerGeneration,
                kGenerations, Ms(start));

    // The field code as a printed form expands it.
    CString text;
    const double codeMs = 1000 * benchfigures::MedianSeconds(kRounds, [&] {
                              text = animals.ExpandFieldTokens(founder, "<Descendants,Name,10>");
                          });

    // The plain work: child lists in memory, then the lines of descent counted a generation at
    // a time.
    std::vector<std::vector<int>> children(fathers.size());
    for (size_t n = 0; n < fathers.size(); ++n)
        for (int parent : {fathers[n], mothers[n]})
            if (parent >= 0)
                children[size_t(parent)].push_back(int(n));
    long long found = 0;
    const double plainMs =
        1000 * benchfigures::MedianSeconds(kRounds, [&] {
            std::vector<long long> level(fathers.size(), 0), next(fathers.size(), 0), total(fathers.size(), 0);
            level[size_t(founder)] = 1;
            for (int g = 0; g < kGenerations; ++g) {
                std::fill(next.begin(), next.end(), 0);
                for (size_t n = 0; n < level.size(); ++n)
                    if (level[n])
                        for (int c : children[n]) {
                            next[size_t(c)] = std::min<long long>(next[size_t(c)] + level[n], 1LL << 60);
                            total[size_t(c)] = std::min<long long>(total[size_t(c)] + level[n], 1LL << 60);
                        }
                level.swap(next);
            }
            found = std::count_if(total.begin(), total.end(), [](long long t) { return t > 0; });
        });

    std::printf("%-44s %10.1f ms  plain %8.1f ms  ratio %7.1f  goal < %g ms  %s\n", "<Descendants,Name,10>", codeMs,
                plainMs, plainMs > 0 ? codeMs / plainMs : 0.0, kGoalMs, benchfigures::GoalMark(codeMs < kGoalMs));
    std::printf("  %lld descendants by the plain count; the listing starts \"%s\"\n", found,
                text.Left(text.Find('\n') < 0 ? 60 : text.Find('\n')).GetString());
    benchfigures::PrintLoadAverage("after");
    return 0;
}
