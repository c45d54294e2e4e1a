// services/AnalyticsEventConst.h — standard analytics event names.
//
// Each constant is named as its text, except ubutton_clickid ("button_click"). "tutorial",
// "tutorial_finish", "share", "item_usage", "status_change" and "level_up" are kept for
// completeness; the game does not log them.
#pragma once

// Holds the event names as compile-time text, so that call sites share one spelling. A constant
// only supplies the name: the caller passes it to AnalyticService::LogEvent with the parameters
// and the module that decides where it goes. The texts contain no blanks or '-', so
// ValidateEventName leaves them as they are and the cloud gets the same name as the other
// back-ends. Changing a text therefore changes the event's name in every back-end it reaches.
class AnalyticsEventConst {
public:
    // The class is only a scope for static constants; no object of it can be created.
    AnalyticsEventConst() = delete;

    // These are plain character pointers: == between two of them compares addresses, so convert
    // one side to std::string to compare the text.
    static constexpr const char* song_start = "song_start";
    static constexpr const char* song_end = "song_end";
    static constexpr const char* song_result = "song_result";
    static constexpr const char* song_fail = "song_fail";
    static constexpr const char* tutorial = "tutorial";
    static constexpr const char* tutorial_start = "tutorial_start";
    static constexpr const char* tutorial_finish = "tutorial_finish";
    // The one constant whose identifier cannot be used to guess the event name that is sent.
    static constexpr const char* ubutton_clickid = "button_click";
    static constexpr const char* share = "share";
    static constexpr const char* item_buy = "item_buy";
    static constexpr const char* currency_income = "currency_income";
    static constexpr const char* item_usage = "item_usage";
    static constexpr const char* status_change = "status_change";
    static constexpr const char* level_up = "level_up";

    // Interstitials.
    static constexpr const char* FullAds_Show = "FullAds_Show";
    // Letter case is part of the name: no step in AnalyticService changes it.
    static constexpr const char* FullAds_Request = "FullAds_Request";
    static constexpr const char* FullAds_Show_Ready = "FullAds_Show_Ready";
    static constexpr const char* FullAds_Show_Failed = "FullAds_Show_Failed";
    static constexpr const char* FullAds_Show_NotReady = "FullAds_Show_NotReady";
    static constexpr const char* FullAds_Request_Success = "FullAds_Request_Success";
    static constexpr const char* FullAds_Request_Failed = "FullAds_Request_Failed";
    static constexpr const char* FullAds_Finish = "FullAds_Finish";
    static constexpr const char* FullAds_Click = "FullAds_Click";

    // Rewarded videos.
    static constexpr const char* VideoAds_Request = "VideoAds_Request";
    static constexpr const char* VideoAds_Show_Ready = "VideoAds_Show_Ready";
    static constexpr const char* VideoAds_Request_Failed = "VideoAds_Request_Failed";
    static constexpr const char* VideoAds_Show = "VideoAds_Show";
    static constexpr const char* VideoAds_Show_Failed = "VideoAds_Show_Failed";
    static constexpr const char* VideoAds_Show_NotReady = "VideoAds_Show_NotReady";
    static constexpr const char* VideoAds_Finish = "VideoAds_Finish";
    static constexpr const char* VideoAds_Click = "VideoAds_Click";
    static constexpr const char* VideoAds_End = "VideoAds_End";

    // Banners and the all-users interstitial count.
    static constexpr const char* bannerads_show = "bannerads_show";
    static constexpr const char* bannerads_click = "bannerads_click";
    // A different event from FullAds_Show; logging one does not log the other.
    static constexpr const char* fullads_user_all_show = "fullads_user_all_show";
};
