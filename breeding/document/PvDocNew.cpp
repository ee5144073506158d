// The first-run choices of a new database (import, sample data, test data or empty), the
// tutorials offered with them, and the note about automatic saving after New and Open.
#include "platform/base/FileSystem.h"
#include "platform/base/Settings.h"

#include "foundation/MsgBox.h"
#include "foundation/Terms.h"
#include "foundation/UserFeedback.h"

#include "breeding/document/PvDoc.h"
#include "breeding/document/PvDocHost.h"
#include "breeding/document/PvDocPrefs.h"
#include "breeding/document/PvDocProgram.h"
#include "records/RegisterNumbers.h"

namespace {
// A tutorial in PDF with a help-file version beside it: the user picks one.
void OpenTutorial(CPvDocHost& host, const CString& path)
{
    CString chm;
    if (path.GetLength() > 4 && path.Right(4).CompareNoCase(".pdf") == 0) {
        chm = path.Left(path.GetLength() - 4) + ".chm";
        if (!FileExists(chm))
            chm.Empty();
    }
    if (!chm.IsEmpty() &&
        !YesNoMsg(nullptr, 0, "%s",
                  "There are both PDF and 'Windows Help' versions of this tutorial.\n\nWould you like to display the "
                  "PDF version?\n\nClick 'Yes' for the PDF, or 'No' to display as a Help file.")) {
        host.OpenWithDesktop(chm);
        return;
    }
    host.OpenWithDesktop(path);
}

// Offers the tutorial when the program has it and no tutorial was opened in this run.
void OfferTutorial(CPvDocHost& host, int nTutorial, LPCTSTR pszKey, LPCTSTR pszQuestion)
{
    if (PvDocProgramValues().m_bTutorialOpened)
        return;
    const CString path = host.GetTutorialPath(nTutorial);
    if (path.IsEmpty())
        return;
    if (!YesNoMsgDefaultNo(pszKey, 0, "%s", ExpandTerms(pszQuestion)))
        return;
    PvDocProgramValues().m_bTutorialOpened = TRUE;
    OpenTutorial(host, path);
}

// The preferences the analysis test data and its tutorial rely on.
void SetTestDataPreferences()
{
    static const struct {
        LPCTSTR name;
        int value;
    } kValues[] = {
        {"InbreedingGens", 8},
        {"InbreedingPrecision", 2},
        {"InbreedingOptimization", 3},
        {"PopLimitF", 50},
        {"PopLimitPCI", 5},
        {"PopExcludeZeroReproductiveWeight", 0},
        {"PopIWeightF", 1},
        {"PopIWeightSireF", 0},
        {"PopIWeightSirePCI", 0},
        {"PopIWeightDamF", 0},
        {"PopIWeightDamPCI", 0},
        {"PopINWeightF", 0},
        {"PopINWeightDI", 1},
        {"PopINWeightUI", 1},
        {"PopPCIMaxGens", 3},
        {"PopYearMode", 0},
        {"PopGDMMeanParentalMK", 0},
        {"PopGDMDeltaParentalMK", 0},
        {"PopGDMMinParentalMK", 0},
        {"PopGDMMaxParentalGU", 0},
        {"PopGDMMeanParentalGU", 0},
        {"PopGDMDeltaGD", 0},
        {"PopGDMF", 0},
        {"PopGDMMK", 1},
        {"PopGDMUseUseReproductiveWeights", 0},
        {"PopGDMReproductiveWeightField", 1},
        {"PopGenedropThresholdGU", 1},
        {"PopGenedropRounds", 10},
        {"PopFounderGUDefault", 100},
        {"PopImmigrantGUDefault", 100},
        {"PopFounderGUField", 1},
        {"PopUseSymbols", 0},
        {"PopShowZeroProbabilityAsDash", 1},
    };
    for (const auto& v : kValues)
        SetPvPrefInt(v.name, v.value);
    SetPvPrefString("PopReproductiveWeightDefaults", "M, 5y, 1.0; M, 7y, 0.5; F, 4y, 1.0; F, 6y, 0.25");
    ApplyPvPrefs();
    // The population results' display settings start afresh.
    CProfile::Get().WriteProfileString("PopDisplay", nullptr, nullptr);
}
}  // namespace

CPvDocProgramValues& PvDocProgramValues()
{
    static CPvDocProgramValues values;
    return values;
}

BOOL CPvDoc::SetUpNewDatabase()
{
    CWaitCursorScope wait;
    if (!CRegDoc::OnNewDocument())
        return FALSE;
    CPvDocHost& host = GetHost();
    BOOL bImportTutorialAsked = FALSE;
    for (;;) {
        int choice = host.AskNewDatabaseStart();
        if (choice < CPvDocHost::startImport || choice > CPvDocHost::startEmpty)
            choice = CPvDocHost::startEmpty;
        BOOL bContactsToo = FALSE;
        if (choice == CPvDocHost::startImport) {
            if (!bImportTutorialAsked) {
                bImportTutorialAsked = TRUE;
                OfferTutorial(host, CPvDocHost::tutorialImportingData, "RunImportingDataTutorialPrompt",
                              "Would you like to read a tutorial that demonstrates how to import data into "
                              "~AppName~ from a text/CSV file?");
            }
            const int kinds = host.AskImportRecordTypes();
            if (kinds < 0)
                continue;
            bContactsToo = kinds == 1;
        }

        SetModifiedFlag(FALSE);
        ResetDocSettings();
        if (choice == CPvDocHost::startSampleData)
            AddSampleData();
        else if (choice == CPvDocHost::startTestData) {
            OfferTutorial(host, CPvDocHost::tutorialPopulation, "RunPopGenTutorialPrompt",
                          "Would you like to read a tutorial that introduces the mate selection, kinship and "
                          "population analysis tools of ~AppName~ (Extended Edition)?");
            if (YesNoMsg(nullptr, 0, "%s",
                         "The mate selection, kinship and population analysis tutorial requires that the Extended "
                         "Edition preference settings, including inbreeding preferences, need to be set to a known "
                         "state.\n\nYou may want to review these settings once you have finished with this test "
                         "data. They can be found on the 'Inbreeding' and 'Extended Edition' tabs of the "
                         "Configure|Preferences window.\n\nDo you wish to continue?")) {
                SetTestDataPreferences();
                AddAnalysisTestData();
            } else
                OfferAutoSave(TRUE);
        } else
            OfferAutoSave(TRUE);

        ArmAutoSave();
        RefreshViewsWithoutHistory();
        if (choice != CPvDocHost::startImport) {
            if (host.HasView())
                host.PostInitialUpdate();
            ResetHistory();
            return TRUE;
        }
        // Cancelling an import starts again on an emptied database: nothing half-imported stays.
        // The views are brought up once the records are in, on the kind imported last.
        if ((!bContactsToo || host.RunNewDatabaseTextImport(breg_contacts)) &&
            host.RunNewDatabaseTextImport(breg_animals)) {
            if (host.HasView())
                host.PostInitialUpdate();
            ResetHistory();
            return TRUE;
        }
        if (!CRegDoc::OnNewDocument())
            return FALSE;
    }
}

void CPvDoc::OfferAutoSave(BOOL bNew)
{
    const int minutes = GetAutoSaveMinutes();
    const CString conditionA = "(a) you don't have any popup windows open (such as, the record details window) i.e. "
                               "the software is sitting at the main window, and\n";
    CString info = "To adjust the auto-save time period, choose 'Preferences' from the Configure menu, move to the "
                   "'Misc' tab, click the 'Rarely Changed Options' button, and then adjust the 'Auto-save database "
                   "frequency'.\n\n";
    if (bNew)
        info += "To enter a filename for the database, or to save the database at any point, use the 'Save' option "
                "on the Database menu.\n\nIMPORTANT: Auto-save is not effective until you have saved the new "
                "database to a file.\n";
    else
        info += "To save the database at any point, use the 'Save' option on the Database menu.\n";

    CString text = "PLEASE NOTE:\n\n";
    if (minutes == 0) {
        text += "You currently have the 'auto-save database' option turned off. It is recommended that you turn this "
                "option on.\n\n";
        if (bNew)
            text += "If you enable this option, then once you have entered a filename for the database (i.e. you've "
                    "saved it to a file at least once), the database will be automatically saved whenever 5 minutes "
                    "have elapsed since the last change you make, so long as:\n\n" +
                    conditionA +
                    "\n(b) this software continues to have write access to the file system on which the database "
                    "is stored.\n";
        else
            text += "If you enable this option the database will be automatically saved whenever 5 minutes have "
                    "elapsed since the last change you make, so long as:\n\n" +
                    conditionA + "\n(b) the database is not stored on a read-only file system (e.g. CD).\n";
        text += "\nDo you want to enable auto-saving of the database?";
        if (YesNoMsg("AskTurnOnAutoSaveOnNewOrOpenDocument", 0, "%s", text)) {
            SetPvPrefInt("AutoSaveMinutes", 5);
            ApplyPvPrefs();
            SetMessageBoxSetting("AutoSaveInfoOnNewOrOpenDocument", TRUE);
            InfoMsg(nullptr, "%s", info);
        }
        return;
    }
    CString line;
    if (bNew) {
        line.Format("Once you have entered a filename for the database (i.e., you've saved it to a file at least "
                    "once), the database will be automatically saved whenever %d minute(s) have elapsed since the "
                    "last change you make, so long as:\n",
                    minutes);
        text += line + "\n" + conditionA +
                "\n(b) this software continues to have write access to the file system on which the database is "
                "stored.\n";
    } else {
        line.Format("If you make changes to the database you are opening, the database will be automatically saved "
                    "whenever %d minute(s) have elapsed since the last change you make, so long as:\n",
                    minutes);
        text += line + "\n" + conditionA +
                "\n(b) this software has write access to the file system on which the database is stored (e.g. it "
                "isn't on a CD or other read-only drive).\n";
    }
    text += "\n" + info;
    InfoMsg("AutoSaveInfoOnNewOrOpenDocument", "%s", text);
}
