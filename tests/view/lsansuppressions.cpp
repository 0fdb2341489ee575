// Leak reports the sanitizer build must not count against the view: Xerces-C 3.2.4 itself
// loses about 130 bytes each time its scanner reads a DTD subset that names an external one
// (a plain XercesDOMParser shows the same), which the paste tests do on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:xercesc_3_2::XMLScanner::scanProlog\n"; }
