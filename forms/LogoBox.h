#pragma once
// The logo box ("l"): the user's default logo, a picture file (a decorative-text picture
// among them) or a custom logo of nine positioned texts, typeset as a text area.
#include "forms/BuiltTextAreaBox.h"

class CLogoBoxData : public CObject {
public:
    enum { kindDefault = 0, kindPicture = 1, kindCustom = 2 };

    CLogoBoxData() { Reset(); }

    void Reset();
    void CopyFrom(const CLogoBoxData& other) { *this = other; }
    BOOL IsEqual(const CLogoBoxData& other) const;
    CString SaveToString() const;
    BOOL LoadFromString(LPCTSTR text);
    void BuildTextArea(CTextArea& area) const;

    int m_nKind = kindDefault;
    CTextArea m_customArea;
    CString m_strPicturePath;
};

class CLogoBox : public CBuiltTextAreaBox {
    DECLARE_DYNAMIC(CLogoBox)
public:
    CLogoBox() { Reset(); }
    CLogoBox(const CLogoBox& other) = default;

    CCloneableObject* Clone() const override { return new CLogoBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    char GetKindLetter() const override { return 'l'; }
    void BuildTextArea(CTextArea& area) const override { m_logo.BuildTextArea(area); }
    // Stored forms name pictures relative to the program's folder.
    void ConvertStoredData() override;
    void ResolveRelativePaths(LPCTSTR folder) override;

    // Cuts the picture path to begin at the first folder text found in it ("/" and "\" match
    // each other) and names the picture by its protected-picture extension.
    void MakePathsRelative(const CStringArray& folders);

    CLogoBoxData m_logo;

protected:
    // Under a height limit the logo takes the whole of it.
    BOOL FillsHeight() const override { return TRUE; }
};

void RegisterLogoBoxKind();
