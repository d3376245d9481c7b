/*
 * Loads libzip and uchardet at run time through QLibrary and fills a table of function pointers
 * for each; the headers give only the pointer types. loadedOnce loads and resolves on the first
 * call and caches the outcome, failure included, so a missing library is not tried again.
 */
#include "runtimelibraries.h"

#include <QLibrary>

#include <optional>

namespace {

// Resolves `name` into `function`; false when the library lacks it.
template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    // Casting to the exact type taken from the header lets calls through the struct be
    // type-checked.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// Loads the library once and fills an Api with `resolveAll`; nullptr when
// the library or one of its functions is missing. One Api per library.
template <typename Api, typename ResolveAll>
const Api* loadedOnce(const char* name, int version, ResolveAll resolveAll) {
    // A function-local static is initialised once per template instantiation, so ZipLibrary and
    // CharsetLibrary each get a single load.
    static const std::optional<Api> loaded = [&]() -> std::optional<Api> {
        // Static, so the library stays loaded and the resolved pointers stay valid after the
        // lambda returns.
        static QLibrary library(QString::fromLatin1(name), version);
        Api api{};
        // One missing function refuses the whole Api rather than leaving it half-filled.
        if (!library.load() || !resolveAll(library, api)) return std::nullopt;
        return api;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace

const ZipLibrary* zipLibrary() {
    // On Unix, version 4 makes QLibrary look for libzip.so.4; uchardet below uses version 0.
    return loadedOnce<ZipLibrary>("zip", 4, [](QLibrary& library, ZipLibrary& z) {
        return resolve(library, "zip_error_init", z.error_init) &&
               resolve(library, "zip_error_fini", z.error_fini) &&
               resolve(library, "zip_error_code_zip", z.error_code_zip) &&
               resolve(library, "zip_get_error", z.get_error) &&
               resolve(library, "zip_source_buffer_create", z.source_buffer_create) &&
               resolve(library, "zip_source_free", z.source_free) &&
               resolve(library, "zip_open_from_source", z.open_from_source) &&
               resolve(library, "zip_discard", z.discard) &&
               resolve(library, "zip_name_locate", z.name_locate) &&
               resolve(library, "zip_stat_init", z.stat_init) &&
               resolve(library, "zip_stat", z.stat) && resolve(library, "zip_fopen", z.fopen) &&
               resolve(library, "zip_fread", z.fread) && resolve(library, "zip_fclose", z.fclose);
    });
}

const CharsetLibrary* charsetLibrary() {
    return loadedOnce<CharsetLibrary>("uchardet", 0, [](QLibrary& library, CharsetLibrary& c) {
        return resolve(library, "uchardet_new", c.create) &&
               resolve(library, "uchardet_delete", c.destroy) &&
               resolve(library, "uchardet_handle_data", c.handle_data) &&
               resolve(library, "uchardet_data_end", c.data_end) &&
               resolve(library, "uchardet_get_charset", c.get_charset);
    });
}
