#include "common/Module.h"

#include "common/KovaError.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

[[noreturn]] void ThrowMissing(const QString& reason)
{
    throw EKovaError(QStringLiteral("A part of KOVA that this needs is missing or damaged; "
                                    "installing KOVA again mends it.\n\n") +
                     reason);
}

// The folders in which the loader looks for the program's own libraries, in its order: the
// program's run path among them. They are asked of the loader and the module is then opened by
// its whole path, because a bare name would be looked up in the run path of whoever calls
// dlopen(), which is not the program when a tool such as AddressSanitizer stands in for it.
std::vector<std::string> ProgramLibraryFolders()
{
    void* program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, info) != 0 ||
        dlinfo(program, RTLD_DI_SERINFO, info) != 0)
        return {};
    std::vector<std::string> folders;
    for (unsigned int i = 0; i < info->dls_cnt; ++i)
        folders.emplace_back(info->dls_serpath[i].dls_name);
    return folders;
}

void* OpenModule(const char* module)
{
    for (const std::string& folder : ProgramLibraryFolders()) {
        const std::string path = folder + '/' + module;
        if (access(path.c_str(), F_OK) != 0)
            continue;
        // Loaded once and never unloaded: the loader counts the handles, so asking again is cheap.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            ThrowMissing(QString::fromLocal8Bit(dlerror()));
        return handle;
    }
    ThrowMissing(QStringLiteral("%1: not found").arg(QString::fromLocal8Bit(module)));
}

} // namespace

void* ModuleSymbol(const char* module, const char* symbol)
{
    void* address = dlsym(OpenModule(module), symbol);
    if (!address)
        ThrowMissing(QString::fromLocal8Bit(dlerror()));
    return address;
}
