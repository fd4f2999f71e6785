/*
 * Turns a picture name into a bitmap or icon. Outside Windows both take one path: the icon is
 * copied from the bitmap found in the table, so a name that is not there leaves both invalid.
 */
#include "ProgramResources.h"

#ifndef __WXMSW__
#include "EmbeddedPictures.h"

#include <wx/image.h>

namespace
{
struct EmbeddedPicture
{
    const char* name;
    const unsigned char* data;
    size_t size;
};

// The argument gives both the lookup text and the array: tessarin becomes "tessarin" and
// tessarin_png. sizeof needs the array itself, not a pointer.
#define QUILLORY_PICTURE(name) {#name, name##_png, sizeof(name##_png)}
const EmbeddedPicture embeddedPictures[] = {
    QUILLORY_PICTURE(programicon),
    QUILLORY_PICTURE(programiconbmp),
    QUILLORY_PICTURE(tessarin),
    QUILLORY_PICTURE(aboutback),
};
#undef QUILLORY_PICTURE
}
#endif

wxBitmap ProgramResources::LoadBitmap(const wxString& name)
{
#ifdef __WXMSW__
    return wxBitmap(name, wxBITMAP_TYPE_BMP_RESOURCE);
#else
    // Checked first so that repeated calls do not add another handler; wxImage owns the one added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler());
    for (const EmbeddedPicture& picture : embeddedPictures)
    {
        if (name.IsSameAs(picture.name, false))
            return wxBitmap::NewFromPNGData(picture.data, picture.size);
    }
    return wxNullBitmap;
#endif
}

wxIcon ProgramResources::LoadIcon(const wxString& name)
{
#ifdef __WXMSW__
    return wxIcon(name, wxBITMAP_TYPE_ICO_RESOURCE, -1, -1);
#else
    wxIcon icon;
    const wxBitmap bitmap = LoadBitmap(name);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
#endif
}
