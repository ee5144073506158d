// Private to the tree and list views (TreeCtrl.cpp, ListCtrl.cpp): what both of them use.
// CommonControls.cpp defines it and registers the two kinds.
#pragma once

#include "platform/window/CommonControls.h"
#include "platform/window/WindowInternal.h"

#include <QIcon>

namespace pvwin {

// The data an item keeps beside its text.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelImageRole = Qt::UserRole + 3;
constexpr int kStateRole = Qt::UserRole + 4;

// A picture of an image list as an icon.
QIcon iconOf(HIMAGELIST list, int index);
void copyText(const QString& s, LPTSTR buf, int max);
// The image list objects given to each control, so that SetImageList can return the previous.
CImageList* swapImageList(HWND h, int type, CImageList* now);

std::unique_ptr<WindowKind> makeTreeKind(DWORD style);
std::unique_ptr<WindowKind> makeListViewKind(DWORD style);

}  // namespace pvwin
