// Merge-field boxes: the stored texts of the box, its items and elements; the question step,
// the resolution passes, item references, remembered answers and record questions; the word
// wrapping of the renditions.
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"

#include "foundation/PackedArray.h"

#include "database/Ent.h"
#include "database/RegDoc.h"
#include "registers/Reg.h"

#include "forms/GizmoBox.h"

#include "tests/support/TestKind.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Sets the unit of length that saving and loading use, for one scope. It goes back to 0 (inches),
// not to an earlier value, so code after the scope runs in inches.
struct UnitsGuard {
    explicit UnitsGuard(int units) { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", units); }
    ~UnitsGuard() { CProfile::Get().WriteProfileInt("Preferences", "MeasurementUnits", 0); }
};

CStringArray Unpack(const CString& text)
{
    CStringArray items;
    EXPECT_TRUE(UnpackStringArray(text, items));
    return items;
}

// Inverse of Unpack. Stored boxes are nested, one packed text being a single item of the next, so
// a test that changes an inner item must pack again from the inside out.
CString Pack(const CStringArray& items)
{
    return PackStringArray(items);
}

// A question dialog that records what is asked and answers from a script by index.
class CFakeQuestions : public CBoxQuestionTarget {
public:
    // One question as the box asked it. Starting values of different types are kept as text, so
    // tests can compare them in one way. The register, slot and entry are filled in for record
    // questions only.
    struct Question {
        CString kind, prompt, value;
        DWORD flags = 0;
        CReg* pReg = nullptr;
        int slot = -1;
        int entry = ENTRY_NONE;
    };
    // A question's position in this list is the index handed back to the box. The two maps below
    // use the same index, so answers are scripted by the order in which the questions were asked.
    std::vector<Question> asked;
    std::map<int, CString> text;
    std::map<int, int> ints;

    // Returns the index of the new question, which the getters later receive. It must be the
    // position in the list, or scripted answers would go to the wrong question.
    int Add(const char* kind, LPCTSTR prompt, DWORD flags, const CString& value)
    {
        asked.push_back(Question{kind, prompt, value, flags});
        return int(asked.size()) - 1;
    }
    int AddBOOLItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, int v, LPCTSTR, LPCTSTR, LPCTSTR) override
    {
        CString s;
        s.Format("%d", v);
        return Add("bool", p, f, s);
    }
    int AddTextItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, LPCTSTR v, int, int, int) override
    {
        return Add("text", p, f, v);
    }
    int AddMultiTextItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, LPCTSTR v, int, int, int, int) override
    {
        return Add("multitext", p, f, v);
    }
    int AddSelectItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, const CStringArray&, const CStringArray&, LPCTSTR v,
                      int) override
    {
        return Add("select", p, f, v);
    }
    int AddIntItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, int v, int, int) override
    {
        CString s;
        s.Format("%d", v);
        return Add("int", p, f, s);
    }
    int AddDateItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, const CDateYMD& v) override
    {
        return Add("date", p, f, v.Format("dd/mm/yyyy"));
    }
    int AddCurrencyItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, const CCurrencyAmount&) override
    {
        return Add("currency", p, f, "");
    }
    // Items that ask for the same register and slot share one question: the second call gets the
    // index of the first and adds nothing. A remembered record goes before the suggested one as
    // the starting entry.
    int AddRecordItem(LPCTSTR p, LPCTSTR, DWORD f, LPCTSTR, int remembered, int suggested, CReg* pReg, int slot,
                      LPCTSTR) override
    {
        for (size_t i = 0; i < asked.size(); ++i)
            if (asked[i].kind == "record" && asked[i].pReg == pReg && asked[i].slot == slot)
                return int(i);
        const int i = Add("record", p, f, "");
        asked[size_t(i)].pReg = pReg;
        asked[size_t(i)].slot = slot;
        asked[size_t(i)].entry = remembered != ENTRY_NONE ? remembered : suggested;
        return i;
    }
    // Without a scripted answer the offered value comes back, as if the user had accepted the
    // dialog unchanged. The test of remembered answers relies on this for its second printing.
    CString GetTextValue(int i) const override { return text.count(i) ? text.at(i) : asked[size_t(i)].value; }
    CString GetSelectValue(int i) const override { return GetTextValue(i); }
    // Unlike text, a count without a scripted answer does not fall back to the offered value but
    // gives GIZMO_NO_COUNT.
    int GetIntValue(int i) const override { return ints.count(i) ? ints.at(i) : GIZMO_NO_COUNT; }
    CDateYMD GetDateValue(int) const override { return CDateYMD(2024, 3, 5); }
    CCurrencyAmount GetCurrencyValue(int) const override { return CCurrencyAmount(); }
    // A scripted answer goes first, then the entry offered by a record question. Other questions
    // give 2, the state that is neither yes nor no.
    int GetItemIntValue(int i) const override
    {
        return ints.count(i) ? ints.at(i) : asked[size_t(i)].kind == "record" ? asked[size_t(i)].entry : 2;
    }
};

// GoogleTest builds a new fixture for each test, so records, register settings and box items never
// carry over from one test to the next.
struct GizmoFixture : ::testing::Test {
    CRegDoc doc;
    CReg* reg = new CReg;
    CGizmoBox box;

    // The register must know its document and its kind of record before AddRecord can make entries
    // in it.
    void SetUp() override { reg->Init(&doc, &GetTestKindConfig()); }

    // Returns the entry number, which tests pass both as the record to print and as the parent of
    // a later record. It is read before the entry is handed to the register, so the pointer is not
    // needed afterwards.
    int AddRecord(const char* name, int parent = ENTRY_NONE)
    {
        CEnt* e = reg->NewEnt();
        e->SetTextOrNull(TK_NAME, name);
        e->SetRefOrNull(TK_PARENT, parent);
        const int n = e->GetEntryNo();
        reg->AddNewEnt(e);
        return n;
    }

    // The box owns the item and the caller gets a reference to it. Tests keep such references
    // while they add further items, so adding must not move the items already there.
    CGizmoBoxItem& Add(const char* id, int source, int rendition = GIZMOREN_TEXT)
    {
        auto item = std::make_unique<CGizmoBoxItem>();
        item->m_id = id;
        item->m_sourceKind = source;
        item->m_renditionKind = rendition;
        return *box.m_itemData.AddItem(std::move(item));
    }
    // The cast holds because the source kind is set first: with GIZMOSRC_CUSTOM_TEXT and the text
    // rendition, the element in force is the custom text one.
    CGizmoBoxItem& AddCustom(const char* id, const char* text)
    {
        CGizmoBoxItem& item = Add(id, GIZMOSRC_CUSTOM_TEXT);
        static_cast<CGizmoCustomElt*>(item.GetDataEltInForce())->m_customText = text;
        return item;
    }
    // The element in force depends on source and rendition together, so a flag source also needs
    // the flag rendition. A link of 0 reads the field from the printed record itself, any other
    // link is followed first.
    CGizmoBoxItem& AddField(const char* id, int source, EField field, EField link = EField(0))
    {
        CGizmoBoxItem& item = Add(id, source, source == GIZMOSRC_FIELD_FLAG ? GIZMOREN_FLAG : GIZMOREN_TEXT);
        item.m_fieldCode = MakeItemFieldCode(UINT(field), UINT(link));
        return item;
    }

    // The question step of one dialog: prepare, answer, resolve.
    BOOL Run(int entry, CFakeQuestions* q = nullptr, UINT base = GIZMO_PRINT, LPCTSTR form = "Letter")
    {
        // Without a question target only GIZMO_VALUES is set, as there is nobody to ask for a
        // record. Tests that script answers by index call PrepareData and ResolveData themselves,
        // because the answers go in between the two steps.
        const UINT flags = base | (q ? GIZMO_VALUES | GIZMO_RECORDS : GIZMO_VALUES);
        return box.PrepareData(nullptr, reg, entry, q, flags, form) &&
               box.ResolveData(nullptr, reg, entry, q, flags, form);
    }
    // Reads what the last resolving left in the item. The Id must exist, since the result of
    // FindItem is used unchecked.
    CString Value(const char* id) { return box.m_itemData.FindItem(id)->m_valueText; }
};

}  // namespace

// ---- storage ---------------------------------------------------------------------------------

TEST(GizmoStorageTest, EmptySetIsFourTextsAndReadsBack)
{
    // With a count of 0 no item texts follow, so the current Id comes straight after the count. In
    // a set with items, the text at index 2 is the first item instead.
    CGizmoBoxData data;
    data.m_currentId = "A";
    const CStringArray items = Unpack(data.SaveToString());
    ASSERT_EQ(items.GetSize(), 4);
    EXPECT_EQ(items[0], "d");
    EXPECT_EQ(items[1], "0");
    EXPECT_EQ(items[2], "A");
    CGizmoBoxData back;
    ASSERT_TRUE(back.LoadFromString(data.SaveToString()));
    EXPECT_TRUE(back.IsEqual(data));
}

// Changes settings of elements that are not in force too, such as element 17 and the multi-line
// rendition. They must be stored as well, or switching the source or rendition after loading would
// lose them.
TEST(GizmoStorageTest, BoxWithChangedElementsReadsBackEqualThroughTheFactory)
{
    CGizmoBox box;
    auto item = std::make_unique<CGizmoBoxItem>();
    item->m_id = "Price";
    item->m_options = GIZMOITEM_FRAMED | GIZMOITEM_HIDDEN;
    item->m_position = 7;
    item->m_renditionTextMulti.m_mode = CGizmoBoxItemElt_Rendition_TextMulti::ModeCells;
    item->m_renditionTextMulti.m_textCase = 3;
    auto* ask = static_cast<CGizmoBoxItemElt_Data_TEXTFROMASKTEXT*>(item->GetDataElt(3));
    ask->m_selectorEntries.Add("Small;S");
    ask->m_popupHelp = "Which size?";
    static_cast<CGizmoBoxItemElt_Data_BOOLFROMCUSTOM*>(item->GetDataElt(17))->m_trueWords = "Ja";
    // The move leaves the local pointer empty, so all changes to the item have to come before this
    // line.
    box.m_itemData.AddItem(std::move(item));
    box.m_itemData.m_selectedIds.Add("Other");
    box.m_data.m_name = "Merge";

    RegisterGizmoBoxKind();  // other tests put a box of their own under "z"
    std::unique_ptr<CBox> back = CreateBoxFromKindLetter('z');
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->LoadFromString(box.SaveToString()));
    EXPECT_TRUE(back->IsEqual(box));
    // Peels off three layers: text 2 of the box is the item set, text 2 of the set is its first
    // item, and that item has 33 texts.
    EXPECT_EQ(Unpack(Unpack(Unpack(box.SaveToString())[2])[2]).GetSize(), 33);

    // Only the designer's selection differs: still unequal.
    static_cast<CGizmoBox&>(*back).m_itemData.m_selectedIds.RemoveAll();
    EXPECT_FALSE(back->IsEqual(box));
}

// Each version has one exact number of texts: 33 for "c", 32 for "b", which has no options at
// index 11, and 31 for "a", which also lacks the last data source at index 32.
TEST(GizmoStorageTest, ItemVersionsAndTheirTextCounts)
{
    CGizmoBoxItem item;
    item.m_options = GIZMOITEM_OPAQUE;
    CStringArray c = Unpack(item.SaveToString());
    ASSERT_EQ(c.GetSize(), 33);

    // "a": no options, seventeen data sources; the last keeps its defaults.
    CStringArray a;
    for (int i = 0; i < 33; ++i)
        if (i != 11 && i != 32)
            a.Add(c[i]);
    a[0] = "a";
    CGizmoBoxItem fromA;
    // Puts a foreign value in the element that version "a" does not store. Loading must set it
    // back to its default and not leave what the item held before.
    static_cast<CGizmoBoxItemElt_Data_BOOLFROMCUSTOM*>(fromA.GetDataElt(17))->m_trueWords = "x";
    ASSERT_TRUE(fromA.LoadFromString(Pack(a)));
    EXPECT_EQ(fromA.m_options, 0u);
    EXPECT_EQ(static_cast<CGizmoBoxItemElt_Data_BOOLFROMCUSTOM*>(fromA.GetDataElt(17))->m_trueWords, "Y,Yes,True,T");
    EXPECT_EQ(Unpack(fromA.SaveToString()).GetSize(), 33);

    // "b" fails with all 33 texts because it expects 32, and "a" less one text still has 32 where
    // 31 are expected. "x" is no known version, whatever its count.
    struct Case {
        const char* version;
        int drop;  // texts dropped from the end
        bool loads;
    } cases[] = {{"c", 0, true}, {"c", 1, false}, {"b", 0, false}, {"a", 1, false}, {"x", 0, false}};
    for (const Case& k : cases) {
        CStringArray t;
        t.Copy(c);
        t[0] = k.version;
        t.SetSize(t.GetSize() - k.drop);
        CGizmoBoxItem it;
        // LoadFromString returns a BOOL; comparing it with FALSE gives a real bool to set against
        // the expected one.
        EXPECT_EQ(it.LoadFromString(Pack(t)) != FALSE, k.loads) << k.version << " minus " << k.drop;
    }
    CStringArray b;
    b.Copy(c);
    b.RemoveAt(11);
    b[0] = "b";
    CGizmoBoxItem fromB;
    EXPECT_TRUE(fromB.LoadFromString(Pack(b)));
    EXPECT_EQ(fromB.m_options, 0u);
}

// One bad item deep inside must fail the whole box. The loop damages one field at a time, starting
// from the good text each round.
TEST(GizmoStorageTest, OutOfRangeKindsOrADamagedCountFailTheBox)
{
    CGizmoBox box;
    box.m_itemData.AddItem(std::make_unique<CGizmoBoxItem>());
    const CString good = box.SaveToString();
    for (int field : {2, 8, 10}) {
        // Opens the box, its item set and the first item in turn. The lines below put them back in
        // reverse order, since each layer is stored as one text of the layer around it.
        CStringArray outer = Unpack(good), set = Unpack(outer[2]), item = Unpack(set[2]);
        item[field] = field == 8 ? "13" : field == 10 ? "3" : "wide";  // a word is no measurement
        set[2] = Pack(item);
        outer[2] = Pack(set);
        CGizmoBox back;
        EXPECT_FALSE(back.LoadFromString(Pack(outer))) << field;
    }
    CStringArray outer = Unpack(good), set = Unpack(outer[2]);
    // The count claims two thousand million items where the text holds one. Loading has to refuse
    // this and leave the box without items.
    set[1] = "2000000000";
    outer[2] = Pack(set);
    CGizmoBox back;
    EXPECT_FALSE(back.LoadFromString(Pack(outer)));
    EXPECT_EQ(back.m_itemData.GetCount(), 0);
}

// 1.5 inches times 2.54 is 3.81 cm. The text is read back after the guard has ended, in inches, so
// the item is equal only if the unit written in the text is used.
TEST(GizmoStorageTest, MeasurementsSurviveAChangeOfUnit)
{
    CGizmoBoxItem item;
    item.m_x.SetFromDouble(1.5);
    CString saved;
    {
        UnitsGuard cm(2);
        saved = item.SaveToString();
        EXPECT_EQ(Unpack(saved)[2], "3.81 cm");
    }
    CGizmoBoxItem back;
    ASSERT_TRUE(back.LoadFromString(saved));
    EXPECT_TRUE(back.IsEqual(item));
}

// The settings shared by all data sources are packed as one text at index 1 of the element. They
// have 10 texts now and 9 in version "a", which lacks the one at index 4.
TEST(GizmoStorageTest, DataSourceBaseVersionsAndRecordSources)
{
    CGizmoBoxItemElt_Data_TEXTFROMCUSTOM e;
    CStringArray base = Unpack(e.SaveBaseToString());
    ASSERT_EQ(base.GetSize(), 10);
    EXPECT_EQ(base[2], "8196");

    CStringArray a;
    for (int i = 0; i < 10; ++i)
        if (i != 4)
            a.Add(base[i]);
    a[0] = "a";
    // The help text is set before the element is saved and its base replaced by the "a" form,
    // which holds no help. It must come back empty and not keep the "x".
    e.m_popupHelp = "x";
    CStringArray kind = Unpack(e.SaveToString());
    kind[1] = Pack(a);
    EXPECT_TRUE(e.LoadFromString(Pack(kind)));
    EXPECT_EQ(e.m_popupHelp, "");
    // The same 9 texts under version "b" are refused, so the count is checked against the version.
    a[0] = "b";
    EXPECT_FALSE(e.LoadBaseFromString(Pack(a)));

    // Record sources run from 0 to 179. Both neighbours of that range and a text that is no number
    // are refused.
    for (const char* source : {"180", "-1", "x"}) {
        base[8] = source;
        EXPECT_FALSE(e.LoadBaseFromString(Pack(base))) << source;
    }
    base[8] = "179";
    EXPECT_TRUE(e.LoadBaseFromString(Pack(base)));

    // The slot is the remainder by 20: 179 gives 19 and 45 gives 5. The register is not simply the
    // quotient, since source 20 gives 0 and source 0 gives 1. A source past the end, 180, gives 0
    // and 0.
    struct Case {
        int source, reg, slot;
    } cases[] = {{179, 6, 19}, {20, 0, 0}, {0, 1, 0}, {45, 2, 5}, {180, 0, 0}};
    for (const Case& k : cases) {
        // Both start at -1, a value no case expects, so a zero in the result must have been
        // written by the call.
        int r = -1, s = -1;
        DecodeRecordSource(k.source, r, s);
        EXPECT_EQ(r, k.reg) << k.source;
        EXPECT_EQ(s, k.slot) << k.source;
    }
}

TEST(GizmoStorageTest, KindVersions)
{
    // Saves the element, relabels the text with an older version, cuts it to the given count and
    // loads it into the same object. Fields the older version lacks must therefore be reset, as
    // the object still holds the values set by the test.
    auto reload = [](CGizmoBoxItemElt_Data& e, const char* version, int count) {
        CStringArray t = Unpack(e.SaveToString());
        t[0] = version;
        t.SetSize(count);
        return e.LoadFromString(Pack(t));
    };
    // Version "a" of the count question has 5 texts and no minimum digits, so the 4 set below must
    // return to 0. With 6 texts the same version is refused.
    CGizmoBoxItemElt_Data_TEXTFROMASKINT count;
    count.m_minDigits = 4;
    EXPECT_TRUE(reload(count, "a", 5));
    EXPECT_EQ(count.m_minDigits, 0);
    EXPECT_FALSE(reload(count, "a", 6));

    CGizmoBoxItemElt_Data_TEXTFROMASKTEXT text;
    text.m_askOptions = 5;
    text.m_selectorEntries.Add("x");
    EXPECT_TRUE(reload(text, "a", 5));
    EXPECT_EQ(text.m_askOptions, 0u);
    EXPECT_EQ(text.m_minChars, 0);
    EXPECT_EQ(text.m_selectorEntries.GetSize(), 0);
    EXPECT_FALSE(reload(text, "b", 7));

    // A new date question stores "f" and zeros. Once the flag is "t", texts 3 to 5 are read as
    // day, month and year, so 1, 13, 2020 names a thirteenth month and loading fails.
    CGizmoBoxItemElt_Data_TEXTFROMASKDATE date;
    CStringArray saved = Unpack(date.SaveToString());
    EXPECT_EQ(saved[2], "f");
    EXPECT_EQ(saved[3], "0");
    EXPECT_EQ(saved[5], "0");
    saved[2] = "t";
    saved[3] = "1";
    saved[4] = "13";
    saved[5] = "2020";
    EXPECT_FALSE(date.LoadFromString(Pack(saved)));

    CGizmoBoxItemElt_Rendition_TextMulti multi;
    multi.m_joinText = "/";
    multi.m_textCase = 2;
    CStringArray m = Unpack(multi.SaveToString());
    ASSERT_EQ(m.GetSize(), 10);
    // The "a" form is the first 8 of the 10 texts, without the join text and the letter case. Both
    // go back to their defaults, ", " and 0, in place of "/" and 2.
    CStringArray old;
    old.Copy(m);
    old[0] = "a";
    old.SetSize(8);
    ASSERT_TRUE(multi.LoadFromString(Pack(old)));
    EXPECT_EQ(multi.m_joinText, ", ");
    EXPECT_EQ(multi.m_textCase, 0);
    // The letter case is also accepted as a letter, "U" giving 1, but an empty text is refused.
    m[9] = "U";
    ASSERT_TRUE(multi.LoadFromString(Pack(m)));
    EXPECT_EQ(multi.m_textCase, 1);
    m[9] = "";
    EXPECT_FALSE(multi.LoadFromString(Pack(m)));
}

// ---- the model -----------------------------------------------------------------------------

TEST(GizmoModelTest, DescribeFindAndScale)
{
    CGizmoBoxItem item;
    item.m_id = "A1";
    item.m_options = GIZMOITEM_HIDDEN;
    EXPECT_EQ(item.Describe(nullptr), "A1, Ask-Text, (hidden) Text, x=1 in, y=1 in, w=1 in. h=0.25 in");

    CGizmoBoxData data;
    // An item without an Id cannot be found by searching for the empty text. Other Ids are found
    // whatever the case of their letters.
    data.AddItem(std::make_unique<CGizmoBoxItem>());  // Id empty
    auto named = std::make_unique<CGizmoBoxItem>();
    named->m_id = "price";
    named->m_renditionKind = GIZMOREN_TEXT_MULTI;
    data.AddItem(std::move(named));
    EXPECT_EQ(data.FindItem(""), nullptr);
    EXPECT_EQ(data.FindItem("PRICE"), data.GetItem(1));

    // Scaling halves position, size and the cells of the rendition in force: a height of 0.25
    // becomes 0.125. The plain text rendition keeps its cell width of 0.25, because this item is
    // shown as multi-line text.
    data.ScaleItems(0.5, 0.5);
    const CGizmoBoxItem& p = *data.GetItem(1);
    EXPECT_DOUBLE_EQ(p.m_x.ToDouble(), 0.5);
    EXPECT_DOUBLE_EQ(p.m_height.ToDouble(), 0.125);
    EXPECT_DOUBLE_EQ(p.m_renditionTextMulti.m_cellHeight.ToDouble(), 0.125);
    EXPECT_DOUBLE_EQ(p.m_renditionText.m_cellWidth.ToDouble(), 0.25);  // not the rendition in force
    // Moving adds to what scaling left: x goes from 0.5 to 0.25 and y from 0.5 to 1.5.
    data.MoveItems(-0.25, 1);
    EXPECT_DOUBLE_EQ(p.m_x.ToDouble(), 0.25);
    EXPECT_DOUBLE_EQ(p.m_y.ToDouble(), 1.5);
}

TEST(GizmoModelTest, ElementsInForceAndSwitchingBackKeepsSettings)
{
    // The same source can use different elements, so ask-text gives 3 as plain text and 7 as
    // multi-line text. A pair that does not fit, such as a date shown as a flag, and an unknown
    // source both give 0.
    struct Case {
        int source, rendition, element;
    } cases[] = {{GIZMOSRC_ASK_TEXT, GIZMOREN_TEXT, 3},         {GIZMOSRC_ASK_TEXT, GIZMOREN_TEXT_MULTI, 7},
                 {GIZMOSRC_FIELD_TEXT_MULTI, GIZMOREN_TEXT, 9}, {GIZMOSRC_CUSTOM_FLAG, GIZMOREN_FLAG, 17},
                 {GIZMOSRC_ASK_DATE, GIZMOREN_FLAG, 0},         {99, 0, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(CGizmoBoxItem::GetDataEltIndex(k.source, k.rendition), k.element) << k.source;

    CArray<int, int> kinds;
    // The multi-line rendition comes first in the list and plain text is also allowed. A source
    // outside the known kinds has no renditions at all.
    EXPECT_EQ(CGizmoBoxItem::GetAllowedRenditions(GIZMOSRC_FIELD_TEXT_MULTI, kinds), 2);
    EXPECT_EQ(kinds[0], GIZMOREN_TEXT_MULTI);
    EXPECT_EQ(CGizmoBoxItem::GetAllowedRenditions(13, kinds), 0);

    // Each data source has an element of its own inside the item. Changing the source kind only
    // selects another element, so the prompt is still there after switching away and back.
    CGizmoBoxItem item;
    item.GetDataEltInForce()->m_prompt = "Town?";
    item.m_sourceKind = GIZMOSRC_FIELD_TEXT;
    item.m_sourceKind = GIZMOSRC_ASK_TEXT;
    EXPECT_EQ(item.GetDataEltInForce()->m_prompt, "Town?");

    // An Id starts with a letter or an underscore and goes on with letters, digits or underscores,
    // which lets a reference to it end at the first other character.
    for (const char* id : {"A", "_abc", "a1_b"})
        EXPECT_TRUE(CGizmoBoxItem::IsValidItemId(id)) << id;
    for (const char* id : {"", "1abc", "a b", "a-b"})
        EXPECT_FALSE(CGizmoBoxItem::IsValidItemId(id)) << id;
}

// ---- values ----------------------------------------------------------------------------------

TEST_F(GizmoFixture, ItemReferencesTable)
{
    // The three Ids begin alike, so the cases show that a reference takes the longest name: "?A2x"
    // prints "a2x", not the answer to "A" followed by "2x". A question mark with no known Id after
    // it stays in the text.
    const int rec = AddRecord("Bramble");
    Add("A", GIZMOSRC_ASK_TEXT);
    Add("A2", GIZMOSRC_ASK_TEXT);
    Add("A2x", GIZMOSRC_ASK_TEXT);
    CFakeQuestions q;
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        {"Total ?Price.", "Total ?Price."},
        {"??A", "?a"},
        {"?A2x", "a2x"},
        {"?A2-?A", "a2-a"},
        {"?$PRINT ?$display", "1 0"},
        {"?$other", "?other"},
        {"<Name>: ?A", "Bramble: a"},
    };
    // Gives the custom items the Ids Ca, Cb and so on in table order. The counter goes back to 0
    // before the checking loop, so that each row meets its own item again.
    int n = 0;
    for (const Case& k : cases)
        AddCustom(CString("C") + char('a' + n++), k.text);
    ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Letter"));
    // Only the three ask items put questions, in the order they were added, so they have indices 0
    // to 2. The custom texts ask nothing.
    q.text[0] = "a";
    q.text[1] = "a2";
    q.text[2] = "a2x";
    ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Letter"));
    n = 0;
    for (const Case& k : cases)
        EXPECT_EQ(Value(CString("C") + char('a' + n++)), k.printed) << k.text;
}

// "Greeting" quotes an item that comes after it and has no value yet in the first pass, so it must
// wait for a later one. "P" and "Q" wait for each other, no further pass can help, and resolving
// fails.
TEST_F(GizmoFixture, ForwardQuotesResolveInALaterPassAndCyclesAreReported)
{
    const int rec = AddRecord("Bramble");
    AddCustom("Greeting", "Dear ?Who");
    AddCustom("Who", "<Name>");
    ASSERT_TRUE(Run(rec));
    EXPECT_EQ(Value("Greeting"), "Dear Bramble");

    AddCustom("P", "?Q");
    AddCustom("Q", "?P");
    // Collects message boxes while it lives, so it has to exist before the run that is expected to
    // show one.
    CMessageBoxScript script;
    EXPECT_FALSE(Run(rec));
    ASSERT_EQ(script.GetAsked().size(), 1u);
    EXPECT_NE(script.GetAsked()[0].text.Find("cyclic references"), -1);
    // On screen the same form fails without a message, which would come with every repaint.
    {
        CMessageBoxScript screen;
        EXPECT_FALSE(Run(rec, nullptr, GIZMO_DISPLAY));
        EXPECT_TRUE(screen.GetAsked().empty());
    }

    // Outside the passes the same cycle ends in an empty value.
    int state = 2;
    // Starts with a text that is not the expected result, so the empty value must come from the
    // call. Here the item is asked directly, without the passes, and the mutual references still
    // have to come to an end.
    CString text = "x";
    CGizmoCall call;
    call.pBox = &box;
    call.pReg = reg;
    call.entry = rec;
    box.m_itemData.FindItem("P")->GetValueText(&box, call, state, text);
    EXPECT_EQ(text, "");
}

// Brackets and braces in a record's own data are not taken for field codes or formatting and print
// unchanged, while the underscore prints as a space. Quoted fields and field items must agree on
// this.
TEST_F(GizmoFixture, RecordValuesPrintAsWritten)
{
    const int rec = AddRecord("Odd [as 1 2] {b+}name_x");
    AddCustom("C", "<Name>");
    AddField("F", GIZMOSRC_FIELD_TEXT, TK_NAME);
    ASSERT_TRUE(Run(rec));
    EXPECT_EQ(Value("C"), "Odd [as 1 2] {b+}name x");
    EXPECT_EQ(Value("F"), "Odd [as 1 2] {b+}name x");
}

// A quoted flag has only two forms: state 0 gives "0", while state 1 and the unknown state 2 both
// give "1". The answers 1, 0 and 2 therefore print as "101".
TEST_F(GizmoFixture, FlagItemsQuotedAsOneOrZero)
{
    const int rec = AddRecord("Bramble");
    Add("Yes", GIZMOSRC_ASK_FLAG, GIZMOREN_FLAG);
    Add("No", GIZMOSRC_ASK_FLAG, GIZMOREN_FLAG);
    Add("Unknown", GIZMOSRC_ASK_FLAG, GIZMOREN_FLAG);
    AddCustom("C", "?Yes?No?Unknown");
    CFakeQuestions q;
    ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, ""));
    q.ints[0] = 1;
    q.ints[1] = 0;
    q.ints[2] = 2;
    ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, ""));
    EXPECT_EQ(Value("C"), "101");
    EXPECT_EQ(box.m_itemData.FindItem("No")->m_valueState, 0);
}

TEST_F(GizmoFixture, CountAnswersWithMinimumDigits)
{
    const int rec = AddRecord("Bramble");
    auto& elt = static_cast<CGizmoBoxItemElt_Data_TEXTFROMASKINT&>(*Add("N", GIZMOSRC_ASK_COUNT).GetDataEltInForce());
    CFakeQuestions q;
    // Missing digits are filled with zeros, so 7 becomes "007". No answer gives "000" if digits
    // are required and an empty text if not, and a minus sign is kept.
    struct Case {
        int digits, answer;
        const char* printed;
    } cases[] = {{3, 7, "007"}, {3, GIZMO_NO_COUNT, "000"}, {0, GIZMO_NO_COUNT, ""}, {0, -12, "-12"}};
    for (const Case& k : cases) {
        elt.m_minDigits = k.digits;
        // Starts a new list of questions, so the count is question 0 again and no answer from the
        // round before is left over.
        q = CFakeQuestions();
        ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, ""));
        q.ints[0] = k.answer;
        ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, ""));
        EXPECT_EQ(Value("N"), k.printed) << k.digits << " " << k.answer;
    }
}

// An answer is stored only if the item asks for it. Unshared answers have the form's name in their
// key, so "City" on the form "Letter" is kept apart from "City" on other forms.
TEST_F(GizmoFixture, RememberedAnswersKeysStoresAndScope)
{
    const int rec = AddRecord("Bramble");
    CGizmoBoxItemElt_Data* city = Add("City", GIZMOSRC_ASK_TEXT).GetDataEltInForce();
    city->m_flags |= GIZMOOPT_REMEMBER;
    CFakeQuestions q;
    ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Letter"));
    q.text[0] = "Leeds";
    // Cleared just before resolving, so that a modified document afterwards can only come from
    // storing the answer.
    doc.SetModifiedFlag(FALSE);
    ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Letter"));
    CString held;
    EXPECT_TRUE(reg->m_settings.Lookup("gizmo_text_unshared_Letter_City", held));
    EXPECT_EQ(held, "Leeds");
    EXPECT_TRUE(doc.IsModified());

    // Printing again offers the answer; storing the same answer changes nothing.
    q = CFakeQuestions();
    // No answer is scripted this time. The fake dialog returns the offered "Leeds", resolving
    // stores the same text again, and the document must stay unmodified.
    ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Letter"));
    EXPECT_EQ(q.asked[0].value, "Leeds");
    doc.SetModifiedFlag(FALSE);
    reg->SetModified(FALSE);
    ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Letter"));
    EXPECT_FALSE(doc.IsModified());

    // Shared and global: one answer for every form, kept in the document.
    city->m_flags |= GIZMOOPT_SHARE | GIZMOOPT_GLOBAL;
    q = CFakeQuestions();
    // The form is now "Invoice", but the shared key leaves out the form's name, and the global
    // flag moves the answer from the register's settings to the document's named strings.
    ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Invoice"));
    q.text[0] = "York";
    ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, "Invoice"));
    EXPECT_EQ(doc.GetNamedString("gizmo_text_shared_City"), "York");
}

TEST_F(GizmoFixture, RememberedPerRecordByKeyAndBadCountsGiveNoValue)
{
    const int a = AddRecord("Ash"), b = AddRecord("Birch");
    CGizmoBoxItemElt_Data* n = Add("N", GIZMOSRC_ASK_COUNT).GetDataEltInForce();
    n->m_flags |= GIZMOOPT_REMEMBER | GIZMOOPT_REMEMBER_BY_KEY | GIZMOOPT_SHARE;
    // The key is a text with field codes, filled in from the printed record and put at the end of
    // the stored name. Ash and Birch therefore keep separate answers, 5 and 6, for the same item.
    n->m_rememberKey = "<Name>";
    for (int rec : {a, b}) {
        CFakeQuestions q;
        ASSERT_TRUE(box.PrepareData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, ""));
        q.ints[0] = rec == a ? 5 : 6;
        ASSERT_TRUE(box.ResolveData(nullptr, reg, rec, &q, GIZMO_PRINT | 3, ""));
    }
    CString held;
    EXPECT_TRUE(reg->m_settings.Lookup("gizmo_int_shared_N_Ash", held));
    EXPECT_EQ(held, "5");
    EXPECT_TRUE(reg->m_settings.Lookup("gizmo_int_shared_N_Birch", held));
    EXPECT_EQ(held, "6");

    reg->m_settings.SetAt("gizmo_int_shared_N_Ash", "1000000000");
    CFakeQuestions q;
    ASSERT_TRUE(box.PrepareData(nullptr, reg, a, &q, GIZMO_PRINT | 3, ""));
    EXPECT_EQ(q.asked[0].value, "1000000000");
}

// Each item takes another way to a name: the record's own, the parent's through a link, the link
// field itself, the record as a whole with field 0, and a record chosen in the dialog.
TEST_F(GizmoFixture, FieldItemsFollowLinksAndShareOneRecordQuestion)
{
    const int sire = AddRecord("Old_Tom");
    const int pup = AddRecord("Pip", sire);
    AddField("Own", GIZMOSRC_FIELD_TEXT, TK_NAME);
    AddField("Sire", GIZMOSRC_FIELD_TEXT, TK_NAME, TK_PARENT);
    AddField("SireLink", GIZMOSRC_FIELD_TEXT, TK_PARENT);
    AddField("Record", GIZMOSRC_FIELD_TEXT, EField(0));
    // TK_NAME holds text and leads to no other record, so the item resolves to an empty value and
    // does not make the whole box fail.
    AddField("NoKind", GIZMOSRC_FIELD_TEXT, TK_NAME, TK_NAME);  // a link that is no link
    CGizmoBoxItem& alt1 = AddField("Alt1", GIZMOSRC_FIELD_TEXT, TK_NAME);
    CGizmoBoxItem& alt2 = AddCustom("Alt2", "<Name>!");
    for (CGizmoBoxItem* item : {&alt1, &alt2}) {
        item->GetDataEltInForce()->m_flags |= GIZMOOPT_ALTERNATIVE_RECORD;
        item->GetDataEltInForce()->m_recordSource = 20;  // the form's own kind, first record
    }
    // The alternative record is asked for on the page shared by the items. None of these items has
    // a question of its own, so no separate page is needed.
    EXPECT_TRUE(box.NeedsSharedAskPage());
    EXPECT_FALSE(box.NeedsOwnAskPage());

    CFakeQuestions q;
    ASSERT_TRUE(box.PrepareData(nullptr, reg, pup, &q, GIZMO_PRINT | 3, ""));
    // Two items use the alternative record but both name source 20, so they arrive with the same
    // register and slot and end up as one question.
    ASSERT_EQ(q.asked.size(), 1u);
    EXPECT_EQ(q.asked[0].entry, pup);  // the printed record is suggested
    // Answers with the parent in place of the suggested record. Only "Alt1" and "Alt2" may follow
    // this choice; the other items still read the printed record.
    q.ints[0] = sire;
    ASSERT_TRUE(box.ResolveData(nullptr, reg, pup, &q, GIZMO_PRINT | 3, ""));
    EXPECT_EQ(Value("Own"), "Pip");
    EXPECT_EQ(Value("Sire"), "Old Tom");
    EXPECT_EQ(Value("SireLink"), "Old Tom");
    EXPECT_EQ(Value("Record"), "Pip");
    EXPECT_EQ(Value("NoKind"), "");
    EXPECT_EQ(Value("Alt1"), "Old Tom");
    EXPECT_EQ(Value("Alt2"), "Old Tom!");
}

// A field that does not suit its source, or a link through a field that is no link, turns the item
// into a text field with code 0. A fitting path, such as the date, is left alone.
TEST_F(GizmoFixture, ValidatingFieldPathsFallsBackToText)
{
    CGizmoBoxItem& ok = AddField("Ok", GIZMOSRC_FIELD_DATE, TK_DATE);
    CGizmoBoxItem& bad = AddField("Bad", GIZMOSRC_FIELD_COUNT, a_str_cage);
    CGizmoBoxItem& badLink = AddField("BadLink", GIZMOSRC_FIELD_FLAG, TK_FLAG, TK_NAME);
    for (CGizmoBoxItem* item : {&ok, &bad, &badLink})
        item->ValidateFieldPath(reg);
    EXPECT_EQ(ok.m_sourceKind, GIZMOSRC_FIELD_DATE);
    for (CGizmoBoxItem* item : {&bad, &badLink}) {
        EXPECT_EQ(item->m_sourceKind, GIZMOSRC_FIELD_TEXT);
        EXPECT_EQ(item->m_fieldCode, 0u);
    }
}

// The result is 1 for a word in the second list, 0 for one in the first and 2 for a word in
// neither. The case of letters does not matter.
TEST(GizmoWordsTest, FlagWordListsAndJoinedLines)
{
    EXPECT_EQ(MatchFlagWords("TRUE", "N,No,False,F", "Y,Yes,True,T"), 1);
    EXPECT_EQ(MatchFlagWords("n", "N,No,False,F", "Y,Yes,True,T"), 0);
    EXPECT_EQ(MatchFlagWords("maybe", "N,No,False,F", "Y,Yes,True,T"), 2);
    EXPECT_EQ(MatchFlagWords("a,b", "x, (a,b) ", "y"), 2);

    CGizmoBoxItemElt_Data_BOOLFROMCUSTOM custom;
    // With no false words, a text that is not among the true words counts as false, so "nope"
    // gives 0. An empty text still gives 2, the unknown state.
    custom.m_falseWords = "";
    custom.m_customText = "";
    CGizmoCall call;
    struct Case {
        const char* text;
        int state;
    } cases[] = {{"yes", 1}, {"nope", 0}, {"", 2}};
    for (const Case& k : cases) {
        custom.m_customText = k.text;
        int state = 2;
        CString value;
        custom.GetValueText(call, state, value);
        EXPECT_EQ(state, k.state) << k.text;
    }
}

TEST(GizmoWrapTest, CellsWrapByRunsAndRuledLinesBreakAtCommasOutsideBrackets)
{
    CStringArray lines, rows;
    lines.Add("AB CD EF");
    // Three cells to a row: "AB CD EF" breaks between words, and the space stays at the end of its
    // row, which fills the third cell.
    WrapLinesIntoCells(lines, 3, rows);
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[0], "AB ");
    EXPECT_EQ(rows[1], "CD ");
    EXPECT_EQ(rows[2], "EF");

    // One unit per character; 16 units hold "John (Jr, Sen)" but not the whole name.
    auto measure = [](const CString& s) { return s.GetLength(); };
    CStringArray out;
    // The first line has 21 characters, over the limit of 16, and breaks at the comma after
    // "Smith", which is dropped with the space after it. The rest has 14 and fits, its comma in
    // brackets being no place to break. The empty line gives no row.
    BreakLinesToWidth("Smith, John (Jr, Sen)\r\n\r\nend", 16, measure, out);
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_EQ(out[0], "Smith");
    EXPECT_EQ(out[1], "John (Jr, Sen)");
    EXPECT_EQ(out[2], "end");
}
