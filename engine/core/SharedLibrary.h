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
    // Points function at the library's function of that name; false (logged) when it has none.
    template <class F>
    bool Load(F& function, const char* name) {
        function = reinterpret_cast<F>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

}  // namespace engine
