#pragma once
#include <mutex>
#include <string>

namespace engine {

// A shared library opened when it is first needed (dlopen), so that start-up
// does not pay for loading it and every library it brings. Any thread.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname) : soname_(std::move(soname)) {}
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens it on the first call; false (logged once) when it is not installed.
    bool Open();
    // A table of functions from the library named soname, filled on the first
    // call: fill(load, table) names each field once, as
    // load(table.Init, "Mix_Init"). The table when every function was found,
    // else nullptr (each missing one logged). One table a call site.
    template <class Table, class Fill>
    static const Table* Functions(const char* soname, Fill fill) {
        static SharedLibrary library(soname);
        static Table table;
        static const Table* loaded = [&] {
            bool complete = true;
            fill([&complete](auto& function, const char* name) { complete &= library.Load(function, name); }, table);
            return complete ? &table : nullptr;
        }();
        return loaded;
    }

private:
    // Points function at the library's function of that name; false (logged) when it has none.
    template <class F>
    bool Load(F& function, const char* name) {
        function = reinterpret_cast<F>(Symbol(name));
        return function != nullptr;
    }
    void* Symbol(const char* name);

    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

}  // namespace engine
