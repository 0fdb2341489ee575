// The sanitizer build's allocator answers a request it cannot serve with no memory, as the
// system's does, instead of ending the process: the model's tests run out of memory on purpose.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
