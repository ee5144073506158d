#pragma once
// The picture box ("p"): one of the four pictures stored with a record, optionally of a
// related record (the source prefix, "Father"), under a caption of field codes.
#include "forms/BuiltTextAreaBox.h"

class CPictureBoxData : public CObject {
public:
    CPictureBoxData() { Reset(); }

    void Reset();
    void SetCaptionCode(LPCTSTR caption) { m_strCaption = caption ? caption : ""; }
    CString SaveToString() const;
    BOOL LoadFromString(LPCTSTR text);

    int m_nStyleKind = 0;  // kept from older stored forms; 0 once the box is read
    int m_nPictureNumber = 1;
    CString m_strCaption;
};

class CPictureBox : public CBuiltTextAreaBox {
    DECLARE_DYNAMIC(CPictureBox)
public:
    CPictureBox() { Reset(); }
    CPictureBox(const CPictureBox& other) = default;

    CCloneableObject* Clone() const override { return new CPictureBox(*this); }
    BOOL IsEqual(const CCloneableObject& other) const override;
    void Reset() override;
    CString SaveToString() const override;
    BOOL LoadFromString(LPCTSTR text) override;
    // The picture file name of the record goes into the picture markup by itself.
    void SetRecord(CReg* pReg, DWORD entry) override;
    char GetKindLetter() const override { return 'p'; }

    void SetPictureSource(LPCTSTR source) { m_strSource = source ? source : ""; }
    // The text typeset without a record: the caption and a bracket expression that gives the
    // picture markup of the record's picture file, or a note when it has none.
    void BuildTextArea(CTextArea& area) const override;
    CString GetCaptionText() const;
    CString GetPictureFieldCode() const;

    CPictureBoxData m_picture;
    CString m_strSource;
};

void RegisterPictureBoxKind();
