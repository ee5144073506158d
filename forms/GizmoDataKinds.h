#pragma once
// The eighteen data sources of a merge field, named source-to-result: TEXTFROMASKINT makes a
// text from an asked count, BOOLFROMTEXTFIELD a flag from a text field. Asked kinds put a
// question into the printing window; field kinds read a field of the form's record, of a
// record it links to, or of a record chosen at print time; custom kinds evaluate a text that
// may quote other items.
#include "forms/GizmoElements.h"

// What every kind declares of its own; the kinds with options of their own on their page of
// "Merge Field" declare ExchangeOwnOptions (GizmoKindOptions.cpp) as well.
#define GIZMO_DATA_KIND_MEMBERS(kind)                                                                                  \
    DECLARE_DYNAMIC(kind)                                                                                              \
public:                                                                                                                \
    kind();                                                                                                            \
                                                                                                                       \
protected:                                                                                                             \
    char GetVersion() const override;                                                                                  \
    void SaveOwn(CStringArray& items) const override;                                                                  \
    BOOL LoadOwn(const CStringArray& items) override;                                                                  \
    void ResetOwn() override;                                                                                          \
    void CopyOwn(const CGizmoBoxItemElt_Data& other) override;                                                         \
    BOOL IsEqualOwn(const CGizmoBoxItemElt_Data& other) const override;                                                \
                                                                                                                       \
public:

// Kinds whose value is asked when the form is printed.
class CGizmoAskedElt : public CGizmoBoxItemElt_Data {
public:
    CGizmoAskedElt() : CGizmoBoxItemElt_Data(1, 0, 0) {}
    BOOL PrepareValue(const CGizmoCall& call, int& state, CString& text) override;
    BOOL ResolveValue(const CGizmoCall& call, int& state, CString& text) override;

protected:
    // Adds the question with the prepared texts and flags; its index.
    virtual int AddQuestion(const CGizmoCall& call, const CString& prompt, const CString& help, DWORD flags,
                            const CString& group) = 0;
    // Reads the answer at QuestionIndex into the value; with "Remember" stores it (its result).
    virtual BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) = 0;
};

// Kinds that read one field of a record.
class CGizmoFieldElt : public CGizmoBoxItemElt_Data {
public:
    explicit CGizmoFieldElt(int textField) : CGizmoBoxItemElt_Data(0, 1, textField) {}
    BOOL PrepareValue(const CGizmoCall& call, int& state, CString& text) override;
    BOOL ResolveValue(const CGizmoCall& call, int& state, CString& text) override;

protected:
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
    // The value from the field of the record (the field code followed from it); the value
    // stays empty when the field cannot be reached.
    void ComputeFrom(const CGizmoCall& call, CReg* pReg, int entry, int& state, CString& text);
    virtual void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) = 0;
    // A text field's value: the linked record's name for a link field, the record's own name
    // for field 0; every "_" a blank (unless keepName for the record's own name) and the format
    // element taken.
    CString ReadTextField(CReg* pReg, int entry, UINT field, LPCTSTR separator, BOOL keepOwnName) const;
};

// Kinds that evaluate a custom text.
class CGizmoCustomElt : public CGizmoBoxItemElt_Data {
public:
    CGizmoCustomElt() : CGizmoBoxItemElt_Data(0, 1, 0) {}
    BOOL PrepareValue(const CGizmoCall& call, int& state, CString& text) override;
    BOOL ResolveValue(const CGizmoCall& call, int& state, CString& text) override;
    // The custom text; its items may quote the records of every kind.
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;
    BOOL OffersEveryRecordKind() const override { return TRUE; }

    CString m_customText;

protected:
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
    // FALSE when the text quotes an item that has no value yet.
    BOOL Evaluate(const CGizmoCall& call, CReg* pReg, int entry, int& state, CString& text);
    virtual void TakeEvaluated(const CString& evaluated, int& state, CString& text) = 0;
};

class CGizmoBoxItemElt_Data_BOOLFROMASK : public CGizmoAskedElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_BOOLFROMASK)
    enum : UINT {
        optRadio = 0x10000,     // asked with radio buttons labelled by the texts, not a check box
        optLeftText = 0x20000,  // the check box's text on its left
        optRadioRow = 0x40000,  // the radio buttons in a row
    };
    int m_defaultAnswer = 0;
    CString m_falseLabel, m_trueLabel, m_notGivenLabel;
    UINT m_askOptions = optLeftText;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;
    void UpdateOwnControls(CGizmoOptionsPage& page) const override;

protected:
    int AddQuestion(const CGizmoCall&, const CString&, const CString&, DWORD, const CString&) override;
    BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) override;
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMASKTEXT : public CGizmoAskedElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMASKTEXT)
    enum : UINT {
        optNumeric = 0x1000,
        optSelector = 0x2000,
        optForce = 0x4000,
        optSorted = 0x8000,
        optRadio = 0x10000,
        optRadioRow = 0x20000,
    };
    CString m_defaultText;
    int m_width = 20, m_maxChars = 255, m_minChars = 0;
    UINT m_askOptions = 0;
    CStringArray m_selectorEntries;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;
    void UpdateOwnControls(CGizmoOptionsPage& page) const override;
    // An entry's shown text (before the first ";") and value (after it), both trimmed.
    static void SplitSelectorEntry(const CString& entry, CString& shown, CString& value);

protected:
    int AddQuestion(const CGizmoCall&, const CString&, const CString&, DWORD, const CString&) override;
    BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) override;
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTMULTIFROMASK : public CGizmoAskedElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTMULTIFROMASK)
    CString m_defaultText;
    int m_width = 20, m_height = 2, m_maxChars = 255, m_maxLines = 20;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    int AddQuestion(const CGizmoCall&, const CString&, const CString&, DWORD, const CString&) override;
    BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) override;
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMASKDATE : public CGizmoAskedElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMASKDATE)
    CDateYMD m_defaultDate;
    CString m_dateFormat;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    int AddQuestion(const CGizmoCall&, const CString&, const CString&, DWORD, const CString&) override;
    BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) override;
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY : public CGizmoAskedElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMASKCURRENCY)
    enum : UINT { optPositive = 0x1000, optNegative = 0x2000, optShowZero = 0x4000 };
    CCurrencyAmount m_defaultAmount;
    CString m_positiveFormat, m_negativeFormat;
    UINT m_askOptions = optPositive | optShowZero;
    CString FormatAmount(const CCurrencyAmount& amount) const;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    int AddQuestion(const CGizmoCall&, const CString&, const CString&, DWORD, const CString&) override;
    BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) override;
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMASKINT : public CGizmoAskedElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMASKINT)
    int m_defaultAnswer = GIZMO_NO_COUNT;
    int m_minValue = -GIZMO_COUNT_LIMIT, m_maxValue = GIZMO_COUNT_LIMIT;
    int m_minDigits = 0;
    CString FormatAnswer(int answer) const;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    int AddQuestion(const CGizmoCall&, const CString&, const CString&, DWORD, const CString&) override;
    BOOL TakeAnswer(const CGizmoCall& call, int& state, CString& text) override;
    void ComputeWithoutDialog(const CGizmoCall& call, int& state, CString& text) override;
};

// Word lists of the flag kinds: "N,No,False,F" and "Y,Yes,True,T" by default.
int MatchFlagWords(const CString& text, const CString& falseWords, const CString& trueWords);

class CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_BOOLFROMBOOLFIELD)
protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_BOOLFROMTEXTFIELD)
    CString m_falseWords, m_trueWords;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMBOOLFIELD)
    CString m_falseText, m_trueText, m_notGivenText;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMTEXTFIELD)
protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMTEXTMULTIFIELD)
    CString m_joinText;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTMULTIFROMTEXTMULTIFIELD)
protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMDATEFIELD)
    CString m_dateFormat;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMCURRENCYFIELD)
    enum : UINT { optShowZero = 0x1000 };
    CString m_positiveFormat, m_negativeFormat;
    UINT m_options = optShowZero;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMINTFIELD : public CGizmoFieldElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMINTFIELD)
    int m_minDigits = 0;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void ComputeFromField(CReg* pReg, int entry, UINT field, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTFROMCUSTOM : public CGizmoCustomElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTFROMCUSTOM)
protected:
    void TakeEvaluated(const CString& evaluated, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_TEXTMULTIFROMCUSTOM : public CGizmoCustomElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_TEXTMULTIFROMCUSTOM)
protected:
    void TakeEvaluated(const CString& evaluated, int& state, CString& text) override;
};

class CGizmoBoxItemElt_Data_BOOLFROMCUSTOM : public CGizmoCustomElt {
    GIZMO_DATA_KIND_MEMBERS(CGizmoBoxItemElt_Data_BOOLFROMCUSTOM)
    CString m_falseWords, m_trueWords;
    void ExchangeOwnOptions(CGizmoOptionsPage& page) override;

protected:
    void TakeEvaluated(const CString& evaluated, int& state, CString& text) override;
};

#undef GIZMO_DATA_KIND_MEMBERS
