#pragma once
// The long-lived request object of the blocking cafe-object and cafe commands. Each command
// sends at once; the caller reads the result and the answer before the next command.
#include <string>

#include "net/CurlApi.h"

class CZQPacketSender : public CurlApi {
public:
    static CZQPacketSender* getPacketSender();

    bool getSucceeded() const { return m_succeeded; }

    CZQPacketSender* update_incafe_obj(int cafeId, int objectId, float tileX, float tileY, int type, int subtype,
                                       int frame, int mirror, int cropObjectId, int a, int b, int c, int d);
    CZQPacketSender* rotate_tile_incafe_obj(int cafeId, float tileX, float tileY, int type, int subtype, int frame,
                                            int mirror);
    CZQPacketSender* create_inven_obj(int cafeId, int type, int subtype, int frame);
    CZQPacketSender* insert_incafe_obj_to_inven(int cafeId, int objectId, int type, int subtype, int frame);
    CZQPacketSender* get_collections(int cafeId);
    CZQPacketSender* create_cafe(int id, const std::string& first, const std::string& second, int number);
    CZQPacketSender* update_cafe_name(int cafeId, const std::string& name);
    CZQPacketSender* set_cafe(int a, int b, int c, int d);

    // The parameter text fits a 1024-byte buffer with its terminator.
    static constexpr std::size_t kMaxParams = 1023;

private:
    CZQPacketSender() = default;
    CZQPacketSender* send(const char* category, const char* command, RequestParams& params);

    bool m_succeeded = false;
};
