/*
 * Sorts the boxes of a laid-out form into four groups of placement faults in one pass, then lets
 * AddGroup turn each non-empty group into a line of text. A box may stand in several groups. The
 * groups borrow the form's box pointers for the length of the call.
 */
#include "forms/DocFormPlacement.h"

#include "foundation/NumberText.h"

#include "forms/DocForm.h"

#include <vector>

namespace {

// Boxes that merely share an edge do not meet: 0 to 10 and 10 to 20 give false. The last four
// tests rule out empty rectangles, even inside another box.
bool Intersect(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.left < a.right &&
           a.top < a.bottom && b.left < b.right && b.top < b.bottom;
}

void AddGroup(CString& text, const std::vector<const CBox*>& boxes, LPCTSTR what)
{
    if (boxes.empty())
        return;
    if (!text.IsEmpty())
        text += "\n";
    text +=
        "- " + IntToStr(int(boxes.size())) + (boxes.size() == 1 ? " box overlaps " : " boxes overlap ") + what + " (";
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (i)
            text += ", ";
        text += boxes[i]->m_data.m_name;
    }
    text += ")";
}

}  // namespace

CString CheckDocFormPlacement(const CDocForm& form)
{
    if (!form.IsLayoutValid())
        return CString();
    const long long W = form.GetPageWidth();
    const long long P = form.GetPageHeight();
    std::vector<const CBox*> left, right, bottom, each;
    const int n = form.GetBoxCount();
    for (int i = 0; i < n; ++i) {
        const CBox* box = form.GetBox(i);
        const RECT& r = box->m_rect;
        if (r.left < 0)
            left.push_back(box);
        if (r.right > W)
            right.push_back(box);
        // The bottom edge is exclusive. With P = 100 a box from 50 to 100 ends in row 99 and stays
        // on page 0, but one from 50 to 101 reaches page 1.
        if (P > 0 && !box->m_data.m_allowPageSpan && r.bottom > r.top && r.top / P != (r.bottom - 1LL) / P)
            bottom.push_back(box);
        for (int j = 0; j < n; ++j)
            if (j != i && Intersect(r, form.GetBox(j)->m_rect)) {
                // One hit is enough to list the box; its partner is listed on its own turn.
                each.push_back(box);
                break;
            }
    }
    CString text;
    AddGroup(text, left, "the left page margin");
    AddGroup(text, right, "the right page margin");
    AddGroup(text, bottom, "the bottom page margin");
    AddGroup(text, each, "with each other");
    return text;
}
