#pragma once

// The zip library that opens workbooks and the charset detector that tells a
// legacy code page are loaded the first time a file needs them, not when the
// program starts: the built-in test, and every test that is not a workbook or
// a text in an unknown encoding, never pays for them (the zip library brings a
// cryptography library with it). Only their headers are used at build time.

#include <uchardet/uchardet.h>
#include <zip.h>

#include <QString>

struct ZipLibrary {
    decltype(&::zip_error_init) error_init;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_error_code_zip) error_code_zip;
    decltype(&::zip_get_error) get_error;
    decltype(&::zip_source_buffer_create) source_buffer_create;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_open_from_source) open_from_source;
    decltype(&::zip_discard) discard;
    decltype(&::zip_name_locate) name_locate;
    decltype(&::zip_stat_init) stat_init;
    decltype(&::zip_stat) stat;
    decltype(&::zip_fopen) fopen;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
};

struct CharsetLibrary {
    decltype(&::uchardet_new) create;
    decltype(&::uchardet_delete) destroy;
    decltype(&::uchardet_handle_data) handle_data;
    decltype(&::uchardet_data_end) data_end;
    decltype(&::uchardet_get_charset) get_charset;
};

// The library's functions, loaded on the first call; nullptr when it is not
// installed (or lacks one of them).
const ZipLibrary* zipLibrary();
const CharsetLibrary* charsetLibrary();

// The Debian packages that hold them, for a message that says what to install.
inline const QString zipLibraryPackage = QStringLiteral("libzip4");
inline const QString charsetLibraryPackage = QStringLiteral("libuchardet0");
