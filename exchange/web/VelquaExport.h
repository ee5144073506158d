// The web database export: chosen animals as the file set of a web pedigree database, lines of
// "|"-separated fields: the records (.DBW) with their byte offsets (.IXW), the breedings (.BRW)
// with theirs (.BXW) and a keyword index (.KXW). The layout of each file is on the page at the
// top of VelquaExport.cpp.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <functional>
#include <vector>

class CExportOutput;
class CImportReport;
class CReg;

struct CExportVelquaSettings {
    CString m_strDbwFileName;
    BOOL m_bExportKeywords = TRUE;
    BOOL m_bExportBreedings = TRUE;
    BOOL m_bIncludeMissingParents = FALSE;
    BOOL m_bLinux = TRUE;  // else Windows: lines end in CR LF
    BOOL m_bUseTextExpansion = FALSE;
    CString m_strLineTemplate = DefaultLineTemplate();
    int m_nUrlMode = 1;  // 0 none, 1 from a picture, 2 other URL
    int m_nPictureNumber = 1;
    BOOL m_bUseUrlPrefix = FALSE;
    CString m_strUrlPrefix;
    CString m_strOtherUrl;
    CString m_strBreedTemplate = "<Type>";
    CString m_strAwardsTemplate = "[j<AdditionalTitles>]";
    CString m_strNameTemplate = "<Name>";
    CString m_strExtraTemplate;
    CString m_strRegTemplate = "<RegBody> <RegNo>";
    CString m_strDobTemplate = "<DateOfBirth> COI: <InbreedingCoefficient>";
    CString m_strTitleTemplate = "<ShortTitle>";
    CString m_strEmailTemplate = "<$LicencedUser1Email>";
    CString m_strWebTemplate = "<$LicencedUser1Website>";
    BOOL m_bRemoveDiacriticsFromRecords = FALSE;
    BOOL m_bRemoveDiacriticsFromKeywords = TRUE;

    // The line template that gives the same line as the field templates with their defaults.
    static CString DefaultLineTemplate();
    void SetDefaults() { *this = CExportVelquaSettings(); }
    // Version "d", 24 items.
    CString ToString() const;
    // Version "c" (22 items) or "d" (24); anything else gives the defaults.
    void FromString(const CString& text);
};

enum EVelquaFile { vf_dbw, vf_ixw, vf_brw, vf_bxw, vf_kxw, vf_count };
// The names of the set: the DBW name, and the others from it with the extension of its file
// name (never of a folder) replaced by ".ixw", ".brw", ".bxw" and ".kxw".
void GetVelquaFileNames(const CString& dbwName, CString (&names)[vf_count]);

// Between animals: FALSE stops the export as cancelled.
using VelquaProgress = std::function<BOOL(int nDone, int nTotal)>;

struct CVelquaOutcome {
    int nExported = 0;
    int nIgnored = 0;  // the sex not set
};

// Writes the set into the outputs (those the settings leave out may be null). FALSE when the
// export failed or was cancelled; the report says why.
BOOL WriteVelquaFiles(CReg& animals, const std::vector<int>& scope, const CExportVelquaSettings& settings,
                      CExportOutput* (&outputs)[vf_count], CImportReport& report, CVelquaOutcome* pOutcome = nullptr,
                      const VelquaProgress& progress = {});
// The same into the files named by the settings, each written to a temporary file and all put
// in place only once the whole set is written. TRUE when written.
BOOL ExportVelquaFiles(CReg& animals, const std::vector<int>& scope, const CExportVelquaSettings& settings,
                       CImportReport& report, CVelquaOutcome* pOutcome = nullptr, const VelquaProgress& progress = {});
