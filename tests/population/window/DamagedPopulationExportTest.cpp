// The population is built once and its results are exported long after: a pup whose parents lie
// in a damaged cluster, itself in a sound one, gives results whose export reads nothing of the
// registers, yet its saved message warns of the damaged records the population was built from
// and names them. The file holds the results alone; a sound database gets the plain message.
#include "platform/base/MessageBox.h"
#include "platform/window/DialogDriver.h"

#include "registers/Cluster.h"

#include "breeding/document/AnalysisPopulation.h"
#include "population/Pop.h"
#include "population/PopResultExport.h"
#include "population/window/PopResultExportCmd.h"

#include "tests/breeding/document/PvDocTestSupport.h"
#include "tests/registers/RegTestDoc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// The individuals of the population by name, as its results list them: read from the
// population alone.
class CPopNames : public CPopExportTable {
public:
    explicit CPopNames(const CPop& pop) : m_pop(pop) {}
    int GetRowCount() const override { return m_pop.GetCount(); }
    int GetColumnCount() const override { return 1; }
    bool HasHeadings() const override { return true; }
    CString GetHeadingText(int) const override { return "Name"; }
    CString GetCellText(int row, int) const override { return m_pop.GetName(row + 1); }

private:
    const CPop& m_pop;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class DamagedPopulationExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PedivarRegisterResources(); }
    void SetUp() override
    {
        m_folder = std::string(std::getenv("PEDIVAR_TEST_ROOT")) + "/damaged-population";
        std::filesystem::create_directories(m_folder);
        CPvDoc doc;
        MakeEmptyDatabase(doc, m_host);
        const auto [sire, dam] = AddParentsFillingFirstCluster(doc);
        ASSERT_EQ(AddTestAnimal(doc, "Pup", 1, sire, dam), CCluster::nSlots);
        CMessageBoxScript quiet;
        ASSERT_TRUE(doc.OnSaveDocument(Good()));
        std::vector<BYTE> bytes = ReadFileBytes(Good());
        ASSERT_TRUE(DamageFirstClusterChecksum(doc, breg_animals, bytes));
        WriteFileBytes(Damaged(), bytes);
    }
    CString Good() const { return (m_folder + "/good.vdb").c_str(); }
    CString Damaged() const { return (m_folder + "/damaged.vdb").c_str(); }

    std::string m_folder;
    CPvTestHost m_host;
};

}  // namespace

TEST_F(DamagedPopulationExportTest, AnExportOfResultsNamesTheDamagedRecordsThePopulationWasBuiltFrom)
{
    std::string sound;
    for (const bool bDamaged : {false, true}) {
        SCOPED_TRACE(bDamaged ? "damaged" : "sound");
        CPvDoc doc;
        doc.SetHost(&m_host);
        {
            CMessageBoxScript script({IDNO});
            ASSERT_TRUE(doc.OnOpenDocument(bDamaged ? Damaged() : Good()));
        }
        CString buildText;
        CPop* pPop = nullptr;
        {
            CMessageBoxScript quiet;
            pPop = GetPvDocPop(doc, buildText);
        }
        ASSERT_NE(pPop, nullptr);
        ASSERT_GT(pPop->FindAnimal(CCluster::nSlots), 0) << "the pup is in the population";

        const std::string path = m_folder + (bDamaged ? "/damaged.csv" : "/sound.csv");
        AfxDialogDriverHook before = AfxSetDialogDriverHook([&](CDialogDriver& d) {
            if (d.GetKind() == CDialogDriver::FileSave) {
                d.SetFileName(path.c_str());
                d.Click(IDOK);
            }
        });
        CMessageBoxScript script({IDOK});
        const CPopNames table(*pPop);
        const BOOL bSaved = RunPopResultExport(nullptr, *pPop, table, "Key Metrics", "");
        AfxSetDialogDriverHook(before);
        ASSERT_TRUE(bSaved);
        ASSERT_EQ(script.GetAsked().size(), 1u);
        const CString text = script.GetAsked()[0].text;
        const CString saved = CString("3 rows saved to '") + path.c_str() + "'.";
        if (!bDamaged) {
            EXPECT_EQ(text, saved);
            EXPECT_EQ(script.GetAsked()[0].nType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
            sound = ReadAll(path);
            continue;
        }
        EXPECT_EQ(text.Find(saved + "\n\nWarning: "), 0) << text.GetString();
        EXPECT_NE(text.Find("damaged records were read for the population these results come from"), -1)
            << text.GetString();
        EXPECT_NE(text.Find(doc.GetReg(breg_animals)->GetTitle() + ": 0 (Old Sire), 1 (Old Dam)"), -1)
            << text.GetString();
        EXPECT_EQ(text.Find("(Pup)"), -1) << text.GetString();
        EXPECT_EQ(script.GetAsked()[0].nType & MB_ICONMASK, UINT(MB_ICONWARNING));
        // The file holds the results as the sound database gives them, and no warning.
        EXPECT_EQ(ReadAll(path), sound);
    }
}
