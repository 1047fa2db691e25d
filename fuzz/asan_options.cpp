// The address sanitizer's defaults for the fuzz targets; ASAN_OPTIONS still overrides them.
//
// A run allocates a few kilobytes. With the default quarantine of 256 MiB, freed memory comes back
// only after a great many runs, so nearly every allocation touches fresh pages; 16 MiB still holds
// back the frees of thousands of runs, far more than a use after free within one run needs, and
// makes each run markedly cheaper.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
