/*
 * Counts requests in one static number, so only the newest ticket matches.
 */
#include "pieces/VideoTicket.h"

int VideoTicket::latest_ = 0;

int VideoTicket::take() { return ++latest_; }

// Before the first take() the counter is 0, so without the zero test ticket 0 would match.
bool VideoTicket::isLatest(int ticket) { return ticket != 0 && ticket == latest_; }
