// Every engine area library has at least this translation unit, so an area whose sources are
// still to come links as an empty library.
