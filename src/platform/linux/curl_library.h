#pragma once
// libcurl, loaded the first time a mail goes out rather than when the
// program starts: it brings some twenty-five libraries of its own (TLS,
// Kerberos, LDAP, SSH, ...) whose loading would otherwise be paid by every
// start of the calculator, mail or not.
#include <curl/curl.h>

struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  void (*easy_cleanup)(CURL*);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_cleanup)(CURLM*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

// The library's functions, or nullptr when libcurl cannot be loaded (the
// mail then fails like a network that cannot be reached).
const CurlLibrary* Curl();
