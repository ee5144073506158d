// The program-wide picture cache: a picture file is read once and shared by every text and
// box that shows it; a reference keeps its picture alive.
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"
#include "platform/gdi/Image.h"

#include <memory>

class CPictureCacheRef {
public:
    // Finds the picture in the cache or reads it; FALSE (and an empty reference) when the
    // file cannot be read. Failures are not kept, so a file that appears later is read then.
    BOOL Load(LPCTSTR path);
    void Release() { m_pImage.reset(); }
    // The picture, or null for an empty reference.
    const CImage* GetImage() const { return m_pImage.get(); }

private:
    std::shared_ptr<const CImage> m_pImage;
};

// Forgets every cached picture that no reference holds (a picture file changed on disk).
void PurgePictureCache();
