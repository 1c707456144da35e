/*
 * Turns each cafe or object command into one blocking POST. A command method packs its arguments
 * into a local RequestParams in a fixed order and passes it to send with its category and command
 * name. All commands share one sender, so each send replaces the previous success flag.
 */
#include "net/CZQPacketSender.h"

CZQPacketSender* CZQPacketSender::getPacketSender()
{
    // Created on the first call and not deleted here, so the pointer stays usable between
    // commands.
    static CZQPacketSender* sender = new CZQPacketSender();
    return sender;
}

CZQPacketSender* CZQPacketSender::send(const char* category, const char* command, RequestParams& params)
{
    // The limit is applied before setParams, so the request is built from parameters already held
    // to kMaxParams.
    params.limit(kMaxParams);
    setClass(category);
    setMethod(command);
    setParams(params);
    m_succeeded = easyCmdCurlByPost();
    // Returned on failure too: a non-null pointer says nothing about success, which getSucceeded
    // reports.
    return this;
}

CZQPacketSender* CZQPacketSender::update_incafe_obj(int cafeId, int objectId, float tileX, float tileY, int type,
                                                    int subtype, int frame, int mirror, int cropObjectId, int a,
                                                    int b, int c, int d)
{
    RequestParams p;
    // Widening float to double is exact, so fractional tile positions lose nothing here.
    p.add(cafeId).add(objectId).add(static_cast<double>(tileX)).add(static_cast<double>(tileY));
    p.add(type).add(subtype).add(frame).add(mirror).add(cropObjectId).add(a).add(b).add(c).add(d);
    return send("incafe_objs", "update_incafe_obj", p);
}

CZQPacketSender* CZQPacketSender::rotate_tile_incafe_obj(int cafeId, float tileX, float tileY, int type, int subtype,
                                                         int frame, int mirror)
{
    // No object id is sent; the tile, type, subtype and frame are what describe the object.
    RequestParams p;
    p.add(cafeId).add(static_cast<double>(tileX)).add(static_cast<double>(tileY));
    p.add(type).add(subtype).add(frame).add(mirror);
    return send("incafe_objs", "rotate_tile_incafe_obj", p);
}

CZQPacketSender* CZQPacketSender::create_inven_obj(int cafeId, int type, int subtype, int frame)
{
    RequestParams p;
    // The constant 0 goes second here, but third in insert_incafe_obj_to_inven, after the object
    // id.
    p.add(cafeId).add(0).add(type).add(subtype).add(frame);
    return send("inven_objs", "create_inven_obj", p);
}

CZQPacketSender* CZQPacketSender::insert_incafe_obj_to_inven(int cafeId, int objectId, int type, int subtype, int frame)
{
    RequestParams p;
    p.add(cafeId).add(objectId).add(0).add(type).add(subtype).add(frame);
    return send("inven_objs", "insert_incafe_obj_to_inven", p);
}

CZQPacketSender* CZQPacketSender::get_collections(int cafeId)
{
    RequestParams p;
    p.add(cafeId);
    return send("collection", "get_collections", p);
}

CZQPacketSender* CZQPacketSender::create_cafe(int id, const std::string& first, const std::string& second, int number)
{
    RequestParams p;
    p.add(id).add(first).add(second).add(number);
    return send("cafe", "create_cafe", p);
}

CZQPacketSender* CZQPacketSender::update_cafe_name(int cafeId, const std::string& name)
{
    RequestParams p;
    p.add(cafeId).add(name);
    return send("cafe", "update_cafe_name", p);
}

CZQPacketSender* CZQPacketSender::set_cafe(int a, int b, int c, int d)
{
    RequestParams p;
    p.add(a).add(b).add(c).add(d);
    return send("cafe", "set_cafe", p);
}
