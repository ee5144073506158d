// A file's image made from the file's own pages: it keeps the bytes the file had when it was
// made, whatever is done to the file afterwards, and what went back to the system stays so.
#include "platform/base/Archive.h"
#include "platform/base/File.h"
#include "platform/base/FileImage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

constexpr size_t kPage = 4096;
// Read before the image is made, as a document reads its head: the image starts inside a page.
constexpr size_t kHead = 100;

std::string TempPath(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

Bytes Pattern(size_t n, unsigned salt)
{
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = BYTE(i * 13 + i / 4093 + salt);
    return bytes;
}

void WriteWhole(const std::string& path, const Bytes& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

// The image of path after its head, made as a document's open makes it (the file and the
// archive closed after it, the image going on), with the progress counted while it was made.
std::shared_ptr<CFileImage> OpenImage(const std::string& path, int* pProgress = nullptr)
{
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load, 4096);
    ar.BeginProgress(nullptr);
    Bytes head(kHead);
    ar.ReadExact(head.data(), UINT(head.size()));
    if (!ar.ReadRestIntoImage())
        return nullptr;
    std::shared_ptr<CFileImage> image = ar.GetFileImage();
    if (pProgress)
        *pProgress = ar.GetProgressDone();
    ar.Close();
    file.Close();
    return image;
}

// What the whole image holds, every byte read.
Bytes ReadAll(const CFileImage& image)
{
    return Bytes(image.GetData(), image.GetData() + image.GetSize());
}

void WriteOver(const std::string& path, const Bytes& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
    close(fd);
}

// The kilobytes of the process's own (anonymous) pages in the mapping that holds p.
long AnonymousKilobytesAt(const void* p)
{
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f)
        return -1;
    const auto at = reinterpret_cast<uintptr_t>(p);
    char line[512];
    bool bInside = false;
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        std::istringstream in(line);
        if (in >> std::hex >> from >> dash >> to && dash == '-') {
            bInside = from <= at && at < to;
            continue;
        }
        if (bInside && std::sscanf(line, "Anonymous: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(f);
    return kb;
}

}  // namespace

// Another opener writing into the file, or the file cut short by its name, reaches it only after
// the image has made its pages its own: every byte is still the one the file had (a page that
// still followed the file would show the new bytes, or end the test with SIGBUS past the new
// end). A writer that has the file open already makes the image a copy, which holds the same.
TEST(FileImage, KeepsTheBytesTheFileHadWhenItWasMade)
{
    const std::string path = TempPath("file-image-kept.bin");
    const Bytes bytes = Pattern(40 * kPage + 333, 0), other = Pattern(bytes.size(), 91);
    const Bytes image0(bytes.begin() + kHead, bytes.end());
    struct Case {
        const char* name;
        bool bWriterOpen;  // a writer has the file open before the image is made
        std::function<void(int fdWriter)> change;
    };
    const Case cases[] = {
        {"another opener writes new bytes", false, [&](int) { WriteOver(path, other); }},
        {"truncated to nothing by name", false, [&](int) { ASSERT_EQ(truncate(path.c_str(), 0), 0); }},
        {"a writer holds it open already", true,
         [&](int fd) { ASSERT_EQ(pwrite(fd, other.data(), other.size(), 0), ssize_t(other.size())); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteWhole(path, bytes);
        const int fdWriter = c.bWriterOpen ? open(path.c_str(), O_WRONLY | O_CLOEXEC) : -1;
        int progress = 0;
        const std::shared_ptr<CFileImage> image = OpenImage(path, &progress);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->IsFileMapping(), !c.bWriterOpen);
        EXPECT_EQ(progress, int(bytes.size()));  // the bar ends where the file does either way
        c.change(fdWriter);
        EXPECT_EQ(ReadAll(*image), image0);
        if (fdWriter >= 0)
            close(fdWriter);
    }
    std::remove(path.c_str());
}

// The pages given back stay given back when the image makes its pages its own: only the pages
// still held become the process's own memory.
TEST(FileImage, PagesGivenBackStayGoneAfterTheFileChanges)
{
    const std::string path = TempPath("file-image-given-back.bin");
    const Bytes bytes = Pattern(64 * kPage, 5);
    WriteWhole(path, bytes);
    const std::shared_ptr<CFileImage> image = OpenImage(path);
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->IsFileMapping());
    // 6000 bytes from the 10th page of the file on: pages 10 and 11 are held, the rest goes.
    const BYTE* held = image->GetData() + (10 * kPage - kHead);
    image->Hold(held, 6000);
    image->ReleaseUnheld();
    EXPECT_EQ(image->GetKeptBytes(), 2 * kPage);
    EXPECT_EQ(AnonymousKilobytesAt(held), 0);

    WriteOver(path, Pattern(bytes.size(), 77));
    EXPECT_EQ(image->GetKeptBytes(), 2 * kPage);
    EXPECT_EQ(AnonymousKilobytesAt(held), long(2 * kPage / 1024));
    EXPECT_EQ(Bytes(held, held + 6000), Bytes(bytes.begin() + 10 * kPage, bytes.begin() + 10 * kPage + 6000));
    image->Release(held, 6000);
    std::remove(path.c_str());
}

// Only so many images follow their files at once; the ones past that are copies holding the
// same bytes, and once an image is gone the next one follows its file again.
TEST(FileImage, PastTheMappedImagesTheMostAreCopies)
{
    const std::string path = TempPath("file-image-many.bin");
    const Bytes bytes = Pattern(3 * kPage, 9);
    WriteWhole(path, bytes);
    std::vector<std::shared_ptr<CFileImage>> images;
    while (images.size() < 1000) {
        images.push_back(OpenImage(path));
        ASSERT_TRUE(images.back());
        if (!images.back()->IsFileMapping())
            break;
    }
    ASSERT_FALSE(images.back()->IsFileMapping());
    ASSERT_GT(images.size(), 1u);
    EXPECT_EQ(ReadAll(*images.back()), Bytes(bytes.begin() + kHead, bytes.end()));
    images.pop_back();
    images.erase(images.begin());
    images.push_back(OpenImage(path));
    EXPECT_TRUE(images.back()->IsFileMapping());
    // Every one of them is answered when the file is written to.
    WriteOver(path, Pattern(bytes.size(), 10));
    for (const auto& image : images)
        EXPECT_EQ(ReadAll(*image), Bytes(bytes.begin() + kHead, bytes.end()));
    images.clear();
    std::remove(path.c_str());
}
