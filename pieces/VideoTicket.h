#pragma once

// Which request the rewarded video on screen answers. One video shows at a
// time: each request takes a new ticket, and a payout belongs to the latest
// one only, so an item whose video closed unpaid is never unlocked by the
// payout of another item's video. Main thread only.
class VideoTicket {
public:
    // A ticket for a video being shown now; never 0.
    static int take();
    // True when `ticket` was taken for the latest video.
    static bool isLatest(int ticket);

private:
    static int latest_;
};
