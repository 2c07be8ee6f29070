// The Windows start-up's first step keeps the process to the system folder's DLLs. The test runs
// a copy of this program with the rich edit's DLL name planted beside it, once with the start-up
// step and once without, and reads from the copy's status which DLL it got.

#include "platform/win32/Startup.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The copy's status: which DLL its LoadLibrary gave it.
enum Outcome : DWORD { SystemDll = 0, NotLoaded = 1, StartupFailed = 2, PlantedDll = 10 };

constexpr const char* plantedName = "msftedit.dll";

DWORD loadAsTheProgramWould(bool startup, const char* name)
{
    if (startup && !beginWindowsStartup())
        return StartupFailed;
    HMODULE module = LoadLibraryA(name);
    if (!module)
        return NotLoaded;
    return GetProcAddress(module, "tremaluxPlantedDll") ? PlantedDll : SystemDll;
}

std::string folderOf(const std::string& path)
{
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string thisProgram()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

// A folder of its own under the temporary folder, removed with what it holds at the end.
class PlantFolder {
public:
    PlantFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "tremalux-plant-" + std::to_string(GetCurrentProcessId()) + "\\";
        created_ = CreateDirectoryA(path_.c_str(), nullptr) != FALSE;
    }
    ~PlantFolder()
    {
        for (const std::string& file : files_)
            DeleteFileA(file.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    PlantFolder(const PlantFolder&) = delete;
    PlantFolder& operator=(const PlantFolder&) = delete;

    bool created() const { return created_; }
    bool copy(const std::string& from, const std::string& name)
    {
        files_.push_back(path_ + name);
        return CopyFileA(from.c_str(), files_.back().c_str(), FALSE) != FALSE;
    }
    std::string path(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
    std::vector<std::string> files_;
    bool created_ = false;
};

DWORD run(const std::string& program, const std::string& arguments)
{
    std::string commandLine = "\"" + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return ~DWORD(0);
    WaitForSingleObject(process.hProcess, 60'000);
    DWORD status = ~DWORD(0);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

class PlantedBesideTheProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.created());
        ASSERT_TRUE(folder.copy(thisProgram(), "probe.exe"));
        ASSERT_TRUE(folder.copy(folderOf(thisProgram()) + "planted.dll", plantedName));
    }

    PlantFolder folder;
};

TEST_F(PlantedBesideTheProgram, IsNotLoadedAfterTheStartupStep)
{
    EXPECT_EQ(run(folder.path("probe.exe"), std::string("--load-after-startup ") + plantedName),
              DWORD(SystemDll));
}

TEST_F(PlantedBesideTheProgram, WouldBeLoadedWithoutIt)
{
    // The plant itself works: without the step the program's own folder comes first.
    EXPECT_EQ(run(folder.path("probe.exe"), std::string("--load ") + plantedName), DWORD(PlantedDll));
}

}  // namespace

int main(int argc, char** argv)
{
    // The planted copy's part: load the DLL as the program would, and say which one came.
    if (argc == 3 && std::strcmp(argv[1], "--load-after-startup") == 0)
        return static_cast<int>(loadAsTheProgramWould(true, argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return static_cast<int>(loadAsTheProgramWould(false, argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
