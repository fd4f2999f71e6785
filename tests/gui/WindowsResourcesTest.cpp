// The Windows resources: the pictures the program loads by name from its
// executable, and what the shipped executables carry for Windows itself
// (one manifest, the program's icon first, the version information).

#include "ProgramResources.h"
#include "QuilloryVersion.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msw/wrapwin.h>

#include <vector>

namespace
{
// A path the build passes without a drive, made whole.
wxString Absolute(const char* path)
{
    wxFileName name(wxString::FromUTF8(path));
    name.MakeAbsolute();
    return name.GetFullPath();
}

TEST(ProgramResources, FindsThePicturesByNameAtTheirSizes)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {{"programiconbmp", 32, 32}, {"tessarin", 60, 62}, {"aboutback", 33, 211}};
    for (const Case& test : cases)
    {
        // The program asks for lower-case names, the resources carry
        // upper-case ones: the lookup ignores case.
        const wxBitmap bitmap = ProgramResources::LoadBitmap(test.name);
        ASSERT_TRUE(bitmap.IsOk()) << test.name;
        EXPECT_EQ(wxSize(test.width, test.height), bitmap.GetSize()) << test.name;
        // The very picture of that name, not another one of the same size.
        const wxImage file(Absolute(QUILLORY_RESOURCES_DIR) + "\\" + test.name + ".bmp", wxBITMAP_TYPE_BMP);
        ASSERT_TRUE(file.IsOk()) << test.name;
        const wxImage loaded = bitmap.ConvertToImage();
        EXPECT_TRUE(std::equal(file.GetData(), file.GetData() + test.width * test.height * 3, loaded.GetData()))
            << test.name;
    }
}

// Pixel data of an icon, drawn into a bitmap.
wxImage ImageOf(const wxIcon& icon)
{
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    return bitmap.ConvertToImage();
}

TEST(ProgramResources, FindsTheIconByName)
{
    // Asked for no particular size, Windows hands out the icon at its
    // standard icon size, one of the images the resource holds.
    const wxIcon icon = ProgramResources::LoadIcon("programicon");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(wxSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)), icon.GetSize());

    const wxIcon original(Absolute(QUILLORY_RESOURCES_DIR) + "\\programicon.ico", wxBITMAP_TYPE_ICO, 16, 16);
    ASSERT_TRUE(original.IsOk());
    ASSERT_EQ(wxSize(16, 16), original.GetSize());
    const wxIcon resource("programicon", wxBITMAP_TYPE_ICO_RESOURCE, 16, 16);
    ASSERT_TRUE(resource.IsOk());
    const wxImage expected = ImageOf(original);
    const wxImage loaded = ImageOf(resource);
    ASSERT_TRUE(expected.IsOk() && loaded.IsOk());
    ASSERT_NE(expected.GetRed(0, 0), expected.GetRed(8, 8)) << "a picture, not a blank square";
    EXPECT_TRUE(std::equal(expected.GetData(), expected.GetData() + 16 * 16 * 3, loaded.GetData()));
}

std::vector<wxString> ResourceNames(HMODULE module, LPCWSTR type)
{
    std::vector<wxString> names;
    EnumResourceNamesW(
        module, type,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
            auto& found = *reinterpret_cast<std::vector<wxString>*>(list);
            found.push_back(IS_INTRESOURCE(name) ? wxString::Format("#%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)))
                                                 : wxString(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::string ResourceText(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource)
        return std::string();
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(bytes, SizeofResource(module, resource));
}

wxString VersionValue(const wxString& program, const wxString& key)
{
    DWORD unused = 0;
    std::vector<char> data(GetFileVersionInfoSizeW(program.wc_str(), &unused));
    if (data.empty() || !GetFileVersionInfoW(program.wc_str(), 0, static_cast<DWORD>(data.size()), data.data()))
        return "<no version information>";
    wchar_t* value = nullptr;
    UINT length = 0;
    const wxString path = "\\StringFileInfo\\040904B0\\" + key;
    if (!VerQueryValueW(data.data(), path.wc_str(), reinterpret_cast<void**>(&value), &length))
        return "<no " + key + ">";
    return wxString(value);
}

TEST(ExecutableResources, EachProgramCarriesItsIconVersionAndManifest)
{
    struct Case
    {
        const char* path;
        const char* fileName;
        std::vector<wxString> manifests;
    };
    const Case cases[] = {
        {QUILLORY_PROGRAM, "quillory.exe", {"#1"}},
        {QUILLORY_CLI_PROGRAM, "quillory-cli.exe", {}}, // a console program opens no window
    };
    for (const Case& test : cases)
    {
        const wxString program = Absolute(test.path);
        HMODULE module =
            LoadLibraryExW(program.wc_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, module) << program;
        // Explorer shows the first icon group; a second manifest would make
        // Windows refuse to start the program.
        const std::vector<wxString> icons = ResourceNames(module, RT_GROUP_ICON);
        ASSERT_FALSE(icons.empty()) << program;
        EXPECT_EQ("PROGRAMICON", icons[0]) << program;
        EXPECT_EQ(test.manifests, ResourceNames(module, RT_MANIFEST)) << program;
        if (!test.manifests.empty())
        {
            const std::string manifest = ResourceText(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
            EXPECT_NE(std::string::npos, manifest.find("Microsoft.Windows.Common-Controls")) << program;
            EXPECT_NE(std::string::npos, manifest.find("PerMonitorV2")) << program;
        }
        FreeLibrary(module);

        EXPECT_EQ("Quillory", VersionValue(program, "ProductName"));
        EXPECT_EQ(QUILLORY_VERSION, VersionValue(program, "ProductVersion"));
        EXPECT_EQ(QUILLORY_VERSION, VersionValue(program, "FileVersion"));
        EXPECT_EQ("Orvane Software", VersionValue(program, "CompanyName"));
        EXPECT_EQ(test.fileName, VersionValue(program, "OriginalFilename"));
    }
}
} // namespace
