// Logo and picture boxes in a form, laid out and drawn into a memory bitmap: the picture
// shows (its pixels are there), and a record without a picture gets the note instead.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/ProtectedPicture.h"

#include "foundation/Terms.h"

#include "forms/DocForm.h"
#include "forms/LogoBox.h"
#include "forms/PictureBox.h"

#include "tests/records/animal/AnimalTestDoc.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each test writes a solid-coloured picture to disk, gives its path to a box in a form, lays the
// form out and draws it into a memory bitmap. Counting pixels of exactly that colour then tells
// whether the picture was shown. Layout has to come before DrawForm, which takes its targets from
// the boxes' m_rect, and both work on the same canvas DC.
constexpr COLORREF PICTURE_COLOUR = RGB(200, 20, 30);
// The page sizes below are in these pixels: 850 / 100 by 1100 / 100 is 8.5 by 11 inches.
constexpr int PPI = 100;
constexpr int PAGE_W = 850, PAGE_H = 1100;

// PNG is lossless, so the colour can be matched exactly later. Failures are only recorded by
// EXPECT, and the path is returned even then. An existing file of that name is replaced.
std::string WriteRedPicture(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    const std::string path = std::string(dir ? dir : "/tmp") + "/" + name;
    CDib dib;
    EXPECT_TRUE(dib.Create(60, 40, PICTURE_COLOUR));
    CString error;
    EXPECT_TRUE(SavePictureFile(path.c_str(), EPictureFormat::Png, dib, &error)) << (LPCTSTR)error;
    return path;
}

struct CCanvas {
    CDCWithPPIOverride dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        dc.SetPPI(PPI, PPI);
        bitmap.CreateBitmap(PAGE_W, PAGE_H, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, PAGE_W, PAGE_H, RGB(255, 255, 255));
    }
    // The bitmap must be out of the DC before it is deleted; this body runs before the members are
    // destroyed.
    ~CCanvas() { dc.SelectObject(old); }
    // With equal false it counts the pixels of other colours instead. The right and bottom edges
    // are excluded, so an empty rectangle gives 0.
    int Count(const RECT& r, COLORREF colour, bool equal) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (dc.GetPixel(x, y) == colour) == equal;
        return n;
    }
};

void DrawForm(CDocForm& form, CCanvas& canvas)
{
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        CBoxDrawRequest req;
        req.pDC = &canvas.dc;
        req.target = form.GetBox(i)->m_rect;
        // The clip is the whole page, not the box, so anything drawn outside a box's rectangle
        // stays visible to the counts.
        req.clip = RECT{0, 0, PAGE_W, PAGE_H};
        req.flags = BOXDRAW_CONTENTS;
        form.GetBox(i)->DrawBox(req);
    }
}

void SizeBox(CBox& box)
{
    box.m_data.m_width = StandardBoxAmount(50);
    box.m_data.m_height = StandardBoxAmount(20);
}

}  // namespace

// The red picture as a protected picture; with damaged, one byte of it is changed.
std::string WriteProtectedPicture(const char* name, bool damaged)
{
    const std::string png = WriteRedPicture("inner.png");
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<BYTE> tgf;
    WrapProtectedPicture(bytes.data(), bytes.size(), tgf);
    if (damaged)
        tgf[tgf.size() / 2] ^= 0x10;
    // The cut keeps the slash: "/tmp/inner.png" and "logo.tgf" give "/tmp/logo.tgf".
    const std::string path = png.substr(0, png.rfind('/') + 1) + name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tgf.data()), std::streamsize(tgf.size()));
    return path;
}

class LogoBoxDrawTest : public testing::TestWithParam<const char*> {};

TEST_P(LogoBoxDrawTest, PictureLogoShowsItsPicture)
{
    RegisterLogoBoxKind();
    const std::string kind = GetParam();
    // A closing brace and a bar are part of a file's name, not the end of the code or a field.
    const std::string path = kind == "png"   ? WriteRedPicture("logo.png")
                             : kind == "tgf" ? WriteProtectedPicture("logo.tgf", false)
                             : kind == "odd" ? WriteRedPicture("logo} |1|2| (x|y).png")
                                             : WriteProtectedPicture("damaged.tgf", true);
    CDocForm form;
    auto logo = std::make_unique<CLogoBox>();
    logo->m_logo.m_nKind = CLogoBoxData::kindPicture;
    logo->m_logo.m_strPicturePath = path.c_str();
    SizeBox(*logo);
    form.AddBox(std::move(logo));

    // Only the reloaded copy is laid out and drawn, so the path has to survive saving and loading,
    // which is what the "odd" name puts to the test.
    CDocForm back;
    ASSERT_TRUE(back.LoadFromString(form.SaveToString()));
    CCanvas canvas;
    ASSERT_TRUE(back.Layout(nullptr, &canvas.dc, PAGE_W, PAGE_H, FALSE));
    DrawForm(back, canvas);
    const RECT r = back.GetBox(0)->m_rect;
    EXPECT_GT(r.bottom - r.top, 50);  // a logo keeps the height it is given
    if (kind == "damaged") {
        // Nothing of the picture; the typesetter's error shows in its place, on red.
        EXPECT_EQ(canvas.Count(r, PICTURE_COLOUR, true), 0);
        EXPECT_GT(canvas.Count(r, RGB(255, 0, 0), true), 1000);
        // Loading the file directly shows that the refusal comes from the picture itself and that
        // its message names the damage.
        CImage image;
        CString error;
        EXPECT_FALSE(image.LoadFromFile(path.c_str(), &error));
        EXPECT_NE(error.Find("damaged"), -1) << (LPCTSTR)error;
    } else {
        // The picture has 60 x 40 = 2400 pixels at its own size, so 1000 leaves room for scaling.
        EXPECT_GT(canvas.Count(r, PICTURE_COLOUR, true), 1000);
    }
    EXPECT_EQ(canvas.Count(RECT{0, r.bottom + 2, PAGE_W, PAGE_H}, PICTURE_COLOUR, true), 0);
}

// A new name needs its own branch in the test: an unknown one would get the damaged file but be
// checked as a good picture.
INSTANTIATE_TEST_SUITE_P(Pictures, LogoBoxDrawTest, testing::Values("png", "tgf", "odd", "damaged"));

class PictureBoxDrawTest : public testing::Test {
protected:
    // The note's expected wording, "For This Cavy", depends on this term; TearDown removes it so
    // that it does not reach other tests.
    void SetUp() override { AddTerm("Animal", "Cavy"); }
    void TearDown() override { RemoveTerm("Animal"); }
    CAnimalTestDoc doc;
};

TEST_F(PictureBoxDrawTest, RecordPictureOrTheNote)
{
    RegisterPictureBoxKind();
    const std::string path = WriteRedPicture("cavy.png");
    const int withPicture = AddAnimal(doc, SAnimal{"Bramble", sex_female});
    EditAnimal(doc, withPicture, [&](CEnt& e) { e.SetTextFieldVal(a_strpath_picture1, path.c_str()); });
    const int without = AddAnimal(doc, SAnimal{"Clover", sex_female});
    // Markup and bracket characters in a file name are part of the name.
    const std::string oddPath = WriteRedPicture("a, b [1] {x} |y| <Name> ~Animal~.png");
    const int oddName = AddAnimal(doc, SAnimal{"Odd", sex_female});
    EditAnimal(doc, oddName, [&](CEnt& e) { e.SetTextFieldVal(a_strpath_picture1, oddPath.c_str()); });

    // Each record gets a new form and a white canvas, so no pixels carry over from the one before.
    for (const int entry : {withPicture, oddName, without}) {
        CDocForm form;
        auto box = std::make_unique<CPictureBox>();
        SizeBox(*box);
        form.AddBox(std::move(box));
        CCanvas canvas;
        // The record is bound before Layout, so that the box is laid out with this animal's
        // picture path or the note.
        form.BindRecord(&doc.Animals(), DWORD(entry));
        ASSERT_TRUE(form.Layout(&doc.Animals(), &canvas.dc, PAGE_W, PAGE_H, FALSE));
        DrawForm(form, canvas);
        const RECT r = form.GetBox(0)->m_rect;
        const int red = canvas.Count(r, PICTURE_COLOUR, true);
        if (entry != without) {
            EXPECT_GT(red, 1000) << entry
                                 << (LPCTSTR) static_cast<CPictureBox*>(form.GetBox(0))->GetExpanded().m_texts[0];
        } else {
            EXPECT_EQ(red, 0);
            EXPECT_GT(canvas.Count(r, RGB(255, 255, 255), false), 50);  // the note's letters
            const CString text = static_cast<CPictureBox*>(form.GetBox(0))->GetExpanded().m_texts[0];
            EXPECT_NE(text.Find("*** Picture Not Given For This Cavy ***"), -1) << (LPCTSTR)text;
        }
    }
}
