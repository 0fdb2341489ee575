// Leak reports the sanitizer build must not count against the model: Xerces-C 3.2.4 itself
// loses about 130 bytes each time its scanner reads an external DTD subset (a plain
// XercesDOMParser shows the same), which the local-DTD tests do on purpose; reading a DTD file
// alone as a grammar loses the same.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:xercesc_3_2::XMLScanner::scanProlog\nleak:xercesc_3_2::IGXMLScanner::loadGrammar\n";
}
