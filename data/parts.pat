<Parts>
  <Part Index="0" Name="pants">
    <Look Name="guest_a" Spr="guest_a" Png="guest_a" pList="npc_guest" />
    <Look Name="guest_b" Spr="guest_b" Png="guest_b" pList="npc_guest" />
    <Look Name="vip_a" Spr="vip_a" Png="vip_a" pList="npc_guest" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="grandfa" Spr="grandfa" Png="grandfa" pList="npc_guest" />
  </Part>
  <Part Index="1" Name="shirt">
    <Look Name="guest_a" Spr="guest_a" Png="guest_a" pList="npc_guest" />
    <Look Name="guest_b" Spr="guest_b" Png="guest_b" pList="npc_guest" />
    <Look Name="vip_a" Spr="vip_a" Png="vip_a" pList="npc_guest" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" />
    <Look Name="grandfa" Spr="grandfa" Png="grandfa" pList="npc_guest" />
  </Part>
  <Part Index="2" Name="face">
    <Look Name="guest_a" Spr="guest_a" Png="guest_a" pList="npc_guest" />
    <Look Name="guest_b" Spr="guest_b" Png="guest_b" pList="npc_guest" />
    <Look Name="vip_a" Spr="vip_a" Png="vip_a" pList="npc_guest" />
  </Part>
  <Part Index="3" Name="eye" />
  <Part Index="4" Name="hair">
    <Look Name="guest_a" Spr="guest_a" Png="guest_a" pList="npc_guest" />
    <Look Name="guest_b" Spr="guest_b" Png="guest_b" pList="npc_guest" />
    <Look Name="vip_a" Spr="vip_a" Png="vip_a" pList="npc_guest" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="grandfa" Spr="grandfa" Png="grandfa" pList="npc_guest" />
  </Part>
  <Part Index="5" Name="cap">
    <Look Name="guest_a" Spr="guest_a" Png="guest_a" pList="npc_guest" />
  </Part>
  <Part Index="6" Name="body">
    <Look Name="cat_a" Spr="cat_a" Png="cat_a" pList="pet_cat_a" />
    <Look Name="cat_a_x" Spr="cat_a_x" Png="cat_a_x" pList="pet_cat_a" />
    <Look Name="cat_b" Spr="cat_b" Png="cat_b" pList="pet_cat_b" />
    <Look Name="dog_a" Spr="dog_a" Png="dog_a" pList="pet_dog_a" />
    <Look Name="dog_a_x" Spr="dog_a_x" Png="dog_a_x" pList="pet_dog_a" />
  </Part>
  <Part Index="7" Name="tail">
    <Look Name="cat_a" Spr="cat_a" Png="cat_a" pList="pet_cat_a" />
    <Look Name="cat_a_x" Spr="cat_a_x" Png="cat_a_x" pList="pet_cat_a" />
    <Look Name="cat_b" Spr="cat_b" Png="cat_b" pList="pet_cat_b" />
    <Look Name="dog_a" Spr="dog_a" Png="dog_a" pList="pet_dog_a" />
    <Look Name="dog_a_x" Spr="dog_a_x" Png="dog_a_x" pList="pet_dog_a" />
  </Part>
  <Part Index="8" Name="head">
    <Look Name="cat_a" Spr="cat_a" Png="cat_a" pList="pet_cat_a" />
    <Look Name="cat_a_x" Spr="cat_a_x" Png="cat_a_x" pList="pet_cat_a" />
    <Look Name="cat_b" Spr="cat_b" Png="cat_b" pList="pet_cat_b" />
    <Look Name="dog_a" Spr="dog_a" Png="dog_a" pList="pet_dog_a" />
    <Look Name="dog_a_x" Spr="dog_a_x" Png="dog_a_x" pList="pet_dog_a" />
    <Look Name="guest_a" Spr="guest_a" Png="guest_a" pList="npc_guest" />
    <Look Name="guest_b" Spr="guest_b" Png="guest_b" pList="npc_guest" />
    <Look Name="vip_a" Spr="vip_a" Png="vip_a" pList="npc_guest" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" /> <Look Name="none" />
    <Look Name="grandfa" Spr="grandfa" Png="grandfa" pList="npc_guest" />
  </Part>
  <Part Index="9" Name="ear">
    <Look Name="cat_a" Spr="cat_a" Png="cat_a" pList="pet_cat_a" />
    <Look Name="cat_a_x" Spr="cat_a_x" Png="cat_a_x" pList="pet_cat_a" />
    <Look Name="cat_b" Spr="cat_b" Png="cat_b" pList="pet_cat_b" />
    <Look Name="dog_a" Spr="dog_a" Png="dog_a" pList="pet_dog_a" />
    <Look Name="dog_a_x" Spr="dog_a_x" Png="dog_a_x" pList="pet_dog_a" />
  </Part>
  <Part Index="10" Name="pet_eye" />
  <Part Index="11" Name="nose" />
  <Part Index="12" Name="mouth" />
  <Part Index="13" Name="whisker" />
  <Part Index="14" Name="hat">
    <Look Name="cat_cos_hat" Spr="cat_cos_hat" Png="cat_cos_hat" pList="pet_cat_cos" />
    <Look Name="cat_cos_crown" Spr="cat_cos_crown" Png="cat_cos_crown" pList="pet_cat_cos" />
  </Part>
  <Part Index="15" Name="glasses" />
  <Part Index="16" Name="collar" />
  <Part Index="17" Name="cape" />
  <Part Index="18" Name="shoes" />
  <Part Index="19" Name="cos_back" />
  <Part Index="20" Name="cos_body">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="none" />
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
  </Part>
  <Part Index="21" Name="cos_head">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
  </Part>
  <Part Index="22" Name="cos_hand">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
  </Part>
  <Part Index="23" Name="cos_tail">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
  </Part>
  <Part Index="24" Name="cos_face">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
  </Part>
  <Part Index="25" Name="cos_neck">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
  </Part>
  <Part Index="26" Name="cos_extra">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
  </Part>
  <Part Index="27" Name="pattern_a" />
  <Part Index="28" Name="fur_a">
    <Look Name="cat_a" Spr="cat_a" Png="cat_a" pList="pet_cat_a" />
    <Look Name="cat_a_x" Spr="cat_a_x" Png="cat_a_x" pList="pet_cat_a" />
    <Look Name="cat_b" Spr="cat_b" Png="cat_b" pList="pet_cat_b" />
    <Look Name="dog_a" Spr="dog_a" Png="dog_a" pList="pet_dog_a" />
    <Look Name="dog_a_x" Spr="dog_a_x" Png="dog_a_x" pList="pet_dog_a" />
  </Part>
  <Part Index="29" Name="cheek" />
  <Part Index="30" Name="pattern_b" />
  <Part Index="31" Name="fur_b" />
  <Part Index="32" Name="brow" />
  <Part Index="33" Name="tongue" />
  <Part Index="34" Name="spot">
    <Look Name="cat_a" Spr="cat_a" Png="cat_a" pList="pet_cat_a" />
    <Look Name="cat_a_x" Spr="cat_a_x" Png="cat_a_x" pList="pet_cat_a" />
    <Look Name="cat_b" Spr="cat_b" Png="cat_b" pList="pet_cat_b" />
    <Look Name="dog_a" Spr="dog_a" Png="dog_a" pList="pet_dog_a" />
    <Look Name="dog_a_x" Spr="dog_a_x" Png="dog_a_x" pList="pet_dog_a" />
  </Part>
  <Part Index="35" Name="pattern_c" />
  <Part Index="36" Name="horn" />
  <Part Index="37" Name="pattern_d" />
  <Part Index="38" Name="cos_cape">
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
    <Look Name="av_a" Spr="av_a" Png="av_a" pList="avata_body" />
    <Look Name="av_b" Spr="av_b" Png="av_b" pList="avata_body" />
  </Part>
</Parts>
