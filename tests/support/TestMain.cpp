// Test entry point: every test program runs with its own private configuration, data and
// temporary folders, so that no test reads or writes the user's real settings.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::string base = std::filesystem::temp_directory_path().string() + "/pedivar-test-XXXXXX";
    if (!mkdtemp(base.data()))
        return 2;
    for (const char* sub : {"config", "data", "tmp", "runtime"})
        std::filesystem::create_directories(base + "/" + sub);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").c_str(), 1);
    setenv("TMPDIR", (base + "/tmp").c_str(), 1);
    setenv("PEDIVAR_TEST_ROOT", base.c_str(), 1);
    std::filesystem::permissions(base + "/runtime", std::filesystem::perms::owner_all);

    testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return rc;
}
